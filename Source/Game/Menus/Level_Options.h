#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"

namespace Engine
{
    class Camera;
    class GameObject;
    class SkeletonRenderable;
}

// The options screen, state 2 ("OptionsLevel"): window sizes, full screen and the way back
// to the menu over an animated panel. With a controller the stick moves the system
// pointer, but clicking still takes the mouse button.
class Level_Options : public Engine::GameState, public Engine::EventHandler, public Engine::Listener
{
public:
    enum Choice { Res1920, Res1280, Res960, FullScreen, Menu, ChoiceCount };
    static const char* const ButtonNames[ChoiceCount];
    // Pixels the pad moves the system pointer each frame.
    static constexpr int PointerSpeed = 10;

    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    Engine::Held<Engine::Camera> camera = nullptr;
    Engine::GameObject* background = nullptr;
    Engine::Held<Engine::SkeletonRenderable> backgroundSkeleton = nullptr;
    Engine::GameObject* buttons[ChoiceCount] = {};
};
