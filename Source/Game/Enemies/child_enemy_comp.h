#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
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

// A child of the spawning mother: it jumps out toward the hero, walks after it once it
// lands and explodes beside it. 750 ms into the explosion it hurts the hero if still
// close; at 1500 ms it dies (and its mother's count of children falls).
class child_enemy_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;

    static constexpr float BaseSpeed = 0.5f;
    static constexpr float MinSpeed = 0.1f;
    // Lost per jelly per frame, and won back per recovery period.
    static constexpr float JellySlowDown = 0.01f;
    static constexpr float Recovery = 0.05f;
    static constexpr uint32_t RecoveryMs = 2000;
    // From this many jellies on the speed no longer falls.
    static constexpr int JellyLimit = 5;
    static constexpr int NormalBulletDamage = 25;
    static constexpr int PowerfulBulletDamage = 100;
    static constexpr int KillDamage = 1000;
    static constexpr float JumpSpeed = 10.0f;
    static constexpr float WalkScale = 0.25f;
    static constexpr float ExplodeDistance = 3.0f;
    static constexpr uint32_t ExplosionHurtMs = 750;
    static constexpr uint32_t ExplosionEndMs = 1500;

    float speed = BaseSpeed;
    int direction = 1;
    int jellyCount = 0;
    bool firstFrame = true;
    bool jumpPending = true;
    bool airborne = true;
    bool exploding = false;
    bool eventSent = false;
    glm::vec3 toPlayer{0.0f};
    float distance = 0.0f;
    Timer recoveryClock;
    Timer explosionClock;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;

private:
    void WalkTowardPlayer();
    void UpdateJellySlowdown();
};
