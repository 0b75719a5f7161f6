#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    namespace physics
    {
        class BoxCollider;
    }
}
class player_recharge_comp;

// Turns the fire inputs into shots: a normal bullet (left click or right trigger) and a
// jelly (right button held or left trigger), spaced by one shared 200 ms clock. A shot
// is queued by the input and fired at the start of the next frame's update.
class player_shoot_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;

    // The aim angle in degrees for the aiming bone, folded into 90..270 for the mouse.
    float GetAimAngle();

    enum PendingShot
    {
        NoShot = 0,
        NormalShot = 2,
        JellyShot = 3,
    };

    static constexpr uint32_t ShotSpacingMs = 200;
    static constexpr int DefaultJellyStock = 15;
    static constexpr int DefaultRechargeWaitMs = 3000;
    static constexpr float ShotVolume = 0.1f;
    // A normal bullet's sprite is this many times its tuned scale.
    static constexpr float BulletSpriteScale = 3.0f;

    bool shootHeld = false;
    float aimAngle = 0.0f;
    glm::vec3 aimDirection{0.0f};
    int shotCount = 0;
    int pendingShot = NoShot;
    int max_stickyBullets = DefaultJellyStock;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    int amout_of_sticky_bullets = 0;
    Timer shotTimer;
    int max_amout_of_sticky_bullets = DefaultJellyStock;
    int max_waitToRechargeSticky = DefaultRechargeWaitMs;
    bool shotFired = false;
    Engine::Held<player_recharge_comp> recharge = nullptr;
    bool powerfulAim = false;
    float mouseAimAngle = 0.0f;
    float aimHeight = 0.0f;

private:
    void ResolveSiblings();
    void CheckShootInput();
    void ShootNormal();
    void ShootSticky();
};
