#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/Timer.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class Camera;
    class GameObject;
}

// The level selection, state 1 ("SelectLevel"): five level cards and a way back to the
// menu. The mouse clicks a card; a controller moves an enlarged selection with the left
// stick and enters it with A.
class Level_Select : public Engine::GameState, public Engine::EventHandler, public Engine::Listener
{
public:
    enum Choice { Tutorial, Level1_1, Level1_2, Level2_1, Level2_2, Menu, ChoiceCount };
    static const char* const ButtonNames[ChoiceCount];
    // The state each choice enters.
    static const int TargetStates[ChoiceCount];
    // Where the stick moves the selection from each choice, for x -1, x +1, y +1, y -1
    // (y +1 is down); -1 where the stick does nothing.
    static const int Moves[ChoiceCount][4];

    static constexpr uint32_t DefaultRepeatDelayMs = 500;

    Level_Select();
    void Initialize() override;
    void Update() override;
    void HandleEvent(Engine::Event* event) override { EventHandler::HandleEvent(event); }

    // The size of a choice, normal or enlarged by the pad's selection.
    static glm::vec3 ScaleOf(int choice, bool selected);

    Engine::Held<Engine::Camera> camera = nullptr;
    Engine::GameObject* buttons[ChoiceCount] = {};
    Engine::ATransformComp* buttonTransforms[ChoiceCount] = {};
    Engine::GameObject* cursorObject = nullptr;
    Engine::Held<Engine::ATransformComp> cursorTransform = nullptr;
    Timer navTimer;
    int selection = 0;
    uint32_t repeatDelay = 0;

private:
    void UpdatePad();
    void UpdateMouse();
    void SetScale(int choice, bool selected);
};
