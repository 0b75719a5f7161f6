#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class RigidBody;
    }
}

// The first boss ("bossIdle"): asleep until the hero wakes it at the "ActivateBoss1"
// trigger, then it creeps along +x, faster the farther away the hero is, and fires
// volleys of paired bullets at the hero from above its body. Timing is per frame.
class Boss_Logic_Hori : public Engine::ILogic
{
public:
    static constexpr float CreepFactor = 0.009f;
    static constexpr float BulletRadius = 9.0f;
    static constexpr float VolleyClockStep = 0.01f;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    // Aims at the hero: refreshes `aimOrigin` and the next pair's start points and
    // returns the angle in degrees (0 while there is no hero). The animation driver
    // calls it every frame.
    float ComputeAim();
    void SpawnBullet(glm::vec3 start);
    // The firing part of each volley cycle, in clock units.
    float FiringWindow() const;

    // Settings (the level's "Boss_Logic_Hori" section).
    int BulletDiv = 12;
    float mSpeed = 0.3f;
    float maxBulletsTime = 0.5f;

    // Run-time state.
    bool active = false;
    bool shooting = false;
    float volleyClock = 0.0f;
    int shotCount = 0;
    float bulletRadius = 0.0f;
    glm::vec3 aimOrigin{0.0f};
    glm::vec3 bulletStart1{0.0f};
    glm::vec3 bulletStart2{0.0f};

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
};

// What the hero's "ActivateBoss1" trigger does to the boss: the live "bossIdle"'s
// Boss_Logic_Hori becomes active. True when it was asleep until now (the caller then
// plays "BossSpawn"); false when it was already awake or there is no such boss.
bool WakeHorizontalBoss();
