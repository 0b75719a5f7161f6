#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/StateMachine.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>
#include <vector>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class RigidBody;
    }
}
class life_comp;

// The hero's evil twin: sweeps a sensor ray round itself, shoots at the hero, jumps
// towards platforms and, where a plain jump falls short, first sets one of its own
// jellies in the air to jump onto. Transform, body, collider, skeleton and
// PlimCloneActions come from the level file.
class PlimClone : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    void Think();
    void Shoot();
    // Sets the next free jelly beside the clone, on the target's side; the way the
    // clone is to jump, or zero when no jelly may go.
    glm::vec3 LaunchStickyBullet(glm::vec3 target);
    // One jelly came back to the pool.
    void StickyBulletReturned();

    static constexpr float SensorStep = 0.1f;
    static constexpr float SensorWrap = 360.0f;
    static constexpr float RayLength = 5.0f;
    static constexpr float PlayerRadius = 1.0f;
    static constexpr uint32_t ShotSpacingMs = 1500;
    static constexpr uint32_t JumpSpacingMs = 5000;
    // The hero may stand this far below the clone and still be shot at.
    static constexpr float ShotDrop = 10.0f;
    static constexpr float ShotVolume = 0.1f;
    static constexpr int NormalBulletDamage = 5;
    static constexpr int PowerfulBulletDamage = 20;
    static constexpr int PoolSize = 15;
    static constexpr int MaxLaunched = 7;
    static constexpr int ReloadIntervalMs = 3000;
    // Debug circle around the clone: the shooting range in world units.
    static constexpr float RangeCircleScale = 5.25f;

    glm::vec3 jumpForceLeft{-3.0f, 10.0f, 0.0f};
    glm::vec3 jumpForceRight{3.0f, 10.0f, 0.0f};
    glm::vec3 jumpForceJellyLeft{-5.0f, 18.0f, 0.0f};
    glm::vec3 jumpForceJellyRight{5.0f, 18.0f, 0.0f};
    float aNormalMin = 0.5f;
    float bNormalMax = 1.0f;
    float cJellyMin = 1.0f;
    float dJellyMax = 4.0f;
    float shootDist = 0.0f;
    bool turretMode = false;
    // Editor switches, not saved.
    bool DebugMode_ = false;
    bool alwaysJumpStickyJelly = false;
    bool alwaysJump = false;
    bool alwaysShoot = false;

    float sensorAngle = 0.0f;
    bool canJump = false;
    bool jumping = false;
    // Fired at the hero this frame (the animation driver reads it).
    bool shooting = false;
    Timer jumpClock;
    Timer shotClock;
    StateMachine machine;

    // The jellies: made once, owned by the game state manager's records; out of every
    // list while they rest.
    std::vector<Engine::GameObject*> pool;
    int nextPoolIndex = 0;
    int launchedCount = 0;
    int maxLaunched = MaxLaunched;
    int reloadInterval = ReloadIntervalMs;
    Timer reloadClock;
    bool reloadPending = true;
    int nameCounter = 0;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;

    // The clone's dice (rand unless a test puts its own here).
    static int (*Random)();

private:
    void CreateStickyBullet();
    void ReloadStickyBullets();
    void Jump(glm::vec3 force);
};
