#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"

namespace Engine
{
    class Camera;
    class GameObject;
}

// The credits screen, state 3 ("CreditsLevel"): the camera follows the level's "player"
// and pad B or Escape goes back to the menu.
class Level_Credits : public Engine::GameState, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    Engine::Held<Engine::Camera> camera = nullptr;
    Engine::GameObject* menuButton = nullptr;
};
