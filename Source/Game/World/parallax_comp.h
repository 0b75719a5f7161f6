#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class ATransformComp;
}
class player_facing;

// Shifts its own object sideways by facing * factor whenever the hero's facing
// event arrives. Its factor starts at 0, so it shows no effect until given one.
// No file section and no inspector.
class parallax_comp : public Engine::ILogic, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Shutdown() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }
    void OnPlayerFacing(player_facing* event);

    float factor = 0.0f;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    float facing = 0.0f;

private:
    bool subscribed = false;
};
