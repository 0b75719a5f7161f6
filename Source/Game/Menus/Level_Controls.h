#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
}

// The controls screen, state 10 ("ControlsLevel"): a picture of the bindings and a way
// back to the menu (a click on "Menu", or pad A or B).
class Level_Controls : public Engine::GameState, public Engine::EventHandler, public Engine::Listener
{
public:
    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    Engine::Held<Engine::Camera> camera = nullptr;
    Engine::GameObject* menuButton = nullptr;
    Engine::GameObject* cursorObject = nullptr;
    Engine::Held<Engine::ATransformComp> cursorTransform = nullptr;
};
