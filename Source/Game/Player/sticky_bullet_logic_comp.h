#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class Blob;
    class GameObject;
    namespace physics
    {
        class BoxCollider;
        class RigidBody;
    }
}
class player_movement_comp;

// The hero's jelly: flies straight, sticks to the first ground, wall or stuck jelly it
// touches, stays solid for five seconds so the hero can stand and bounce on it, then
// drops and is gone four seconds later.
class sticky_bullet_logic_comp : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void HandleEvent(Engine::Event* event) override { Engine::EventHandler::HandleEvent(event); }

    // The hero landed on this jelly: it is thrown straight up.
    void BouncePlayer(Engine::GameObject* hero);
    // The charged shot knocks the jelly away; it is removed on its next update.
    void Push(glm::vec2 direction);

    enum Stage
    {
        Stuck = 0,
        Falling = 1,
        Removed = 2,
        Flying = 3,
    };

    static constexpr uint32_t StuckMs = 5000;
    static constexpr uint32_t FallMs = 4000;
    static constexpr float FlightLimitMs = 10000.0f;
    static constexpr float BounceDurationMs = 1.0e9f;
    // The launch starts this far along the aim from the hero's centre, a little higher.
    static constexpr float LaunchDistance = 2.4f;
    static constexpr float LaunchLift = 0.2f;
    static constexpr float AimOriginLift = 0.35f;
    // Aimed down closer than this (sideways) to the feet, the jelly drops where the hero stands.
    static constexpr float FeetReach = 2.0f;
    // What the charged shot's knock does to the body.
    static constexpr float PushInverseMass = 0.02f;
    static constexpr float PushGravity = -9.81f;
    static constexpr float PushLinearDamping = 0.99f;
    static constexpr float PushAngularDamping = 0.8f;
    static constexpr float PushStrength = 10.5f;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    glm::vec3 direction{0.0f};
    float angle = 0.0f;
    Engine::Held<Engine::physics::BoxCollider> collider = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    bool stuck = false;
    bool stuckToJelly = false;
    Timer stuckTimer;
    int stage = Flying;
    bool enterStagePending = false;
    Timer flightTimer;
    Timer fallTimer;
    float flightLimit = FlightLimitMs;
    bool bounced = false;
    Timer bounceTimer;
    float bounceDuration = BounceDurationMs;
    Engine::Held<Engine::physics::RigidBody> playerBody = nullptr;
    bool makeDynamicPending = false;
    bool pushed = false;
    Timer pushTimer;
    bool hitEnemy = false;
    bool contact = false;
    Engine::Held<player_movement_comp> playerMovement = nullptr;
    Engine::Held<Engine::Blob> blob = nullptr;

private:
    void Launch(Engine::GameObject* hero);
    void UpdateStuck();
    void EnterStage();
    // Every point lets go and starts from rest.
    void ReleasePoints();
    void MakeSolid();
};
