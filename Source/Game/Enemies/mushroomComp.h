#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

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
class player_life_system_comp;
class player_movement_comp;

// A stationary enemy. Near it the hero is slowed (the closer the slower), nearer still
// its gas hurts on a rhythm, and touching it hurts on every contact frame. Jelly makes
// it harmless for a while: it then bounces the hero up instead. Only "kill" removes it.
class mushroomComp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void OnEvent(Engine::Event* event) override;

    // Gas is armed this long after the last puff, and hurts this long after arming.
    static constexpr float GasArmMs = 1166.7f;
    static constexpr float GasHurtMs = 900.0f;
    static constexpr int BounceDelayMs = 375;
    static constexpr int BounceResetMs = 1000;
    static constexpr int JellyPerHit = 10;
    // The slow-down is MoveSpeed x SlowScale / (distance + SlowScale).
    static constexpr float SlowScale = 10.0f;

    int attackdistance = 15;
    bool firstAreaActive = true;
    int secondAreaAttackdistance = 5;
    bool secondAreaActive = true;
    int maxJellyCounter = 100;
    int jellyReduceCounter = 1;
    int jellyMaxTime = 250;

    int jellyCounter = 0;
    float distance = 0.0f;
    float volume = 0.0f;
    bool bounceReady = true;
    bool gasArmed = false;
    // Read and cleared by check_mushroom_actions, which plays the puff.
    bool gasRequest = false;
    // What this mushroom takes off the hero's speed this frame.
    float slowdown = 0.0f;
    Timer jellyClock;
    Timer gasClock;
    Timer bounceClock;
    Timer bounceResetClock;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::Held<player_movement_comp> movement = nullptr;
    Engine::Held<player_life_system_comp> playerLife = nullptr;
    Engine::Held<Engine::physics::RigidBody> playerBody = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;

private:
    void UpdateAreaAttack();
    void RaiseHit(int count, bool area);
    // Every live mushroom slows the hero through one value: the strongest slow-down of
    // them all, so that a far mushroom does not cancel a near one.
    void ApplySlowdown();

    static std::vector<mushroomComp*> live;
};
