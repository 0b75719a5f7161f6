#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class BoxCollider;
        class RigidBody;
    }
}

// One of the clone's jellies while it is out: it hangs where the clone set it, sticks
// to ground or a wall, drops after five seconds and goes back to the clone's pool
// four seconds later; the hero or an enemy sends it back at once.
class PlimClone_Sticky_Bullets : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;
    void HandleEvent(Engine::Event* event) override { Engine::EventHandler::HandleEvent(event); }

    // Places the jelly beside the clone towards the target; the way the clone jumps.
    glm::vec3 AimAt(glm::vec3 target);
    // Back to the pool: the parts come off and the object leaves the live list.
    void DestroyBullet();

    enum StickState
    {
        Stuck = 0,
        Falling = 1,
        Returned = 2,
        None = 3,
    };

    static constexpr float CloneStopDelayMs = 1000.0f;
    static constexpr float LifetimeMs = 10000.0f;
    static constexpr uint32_t StuckMs = 5000;
    static constexpr uint32_t FallMs = 4000;
    static constexpr float StartReach = 2.0f;
    static constexpr float StartDrop = 0.25f;
    static constexpr float ReturnedDirectionY = -0.5f;
    static constexpr float FallInverseMass = 0.02f;
    static constexpr float FallLinearDamping = 0.99f;
    static constexpr float FallAngularDamping = 0.8f;
    static constexpr float WorldGravityY = -9.81f;

    // The clone that launches the jelly being added (set only around that AddComponent).
    static Engine::GameObject* launcher;

    Engine::GameObject* clone = nullptr;
    Engine::Held<Engine::ATransformComp> cloneTransform = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    int stickState = None;
    bool hit = false;
    bool cloneTouched = false;
    bool stuck = false;
    bool jellyTouched = false;
    bool firstStuck = true;
    bool fallClockPending = true;
    float cloneStopDelay = CloneStopDelayMs;
    float lifetime = LifetimeMs;
    Timer lifeClock;
    Timer stuckClock;
    Timer fallClock;
    Timer cloneTouchClock;

private:
    void UpdateStickStates();
    void EnterStickState();
    void StartFalling();
    bool CloneLive() const;
};
