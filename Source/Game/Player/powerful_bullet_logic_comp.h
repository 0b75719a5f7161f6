#pragma once
#include "Engine/Core/EventDispatcher.h"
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

// The charged shot, placed by level data: invisible while it charges, then it shows up
// ahead of the hero, flies along the aim and knocks any jelly it meets out of the way.
class powerful_bullet_logic_comp : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;
    void HandleEvent(Engine::Event* event) override { Engine::EventHandler::HandleEvent(event); }

    static constexpr float Speed = 0.7f;
    static constexpr uint32_t ChargeMs = 700;
    static constexpr uint32_t FlightMs = 2000;
    static constexpr float LaunchDistance = 2.4f;
    static constexpr float LaunchLift = 0.2f;
    static constexpr float AimOriginLift = 0.35f;
    static constexpr float ShotScale = 1.5f;
    static constexpr float SoundVolume = 0.1f;

    bool launched = false;
    glm::vec3 direction{0.0f};
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    float speed = Speed;
    Timer chargeTimer;
    Timer lifeTimer;
    Engine::Held<Engine::physics::BoxCollider> playerCollider = nullptr;
    bool hit = false;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;

private:
    void Launch();
};
