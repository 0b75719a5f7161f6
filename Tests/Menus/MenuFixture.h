#pragma once
// The menus headless: the real engine object model, the real front-end level files, the
// audio groups on a system that never opens a device, input written straight into the
// input manager and a clock the test moves.
#include "Engine/Core/GameState.h"
#include "Game/Menus/Level_Controls.h"
#include "Game/Menus/Level_Credits.h"
#include "Game/Menus/Level_Menu.h"
#include "Game/Menus/Level_Options.h"
#include "Game/Menus/Level_Select.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Engine
{
    class GameObject;
    class Sprite;
}

// A state that only counts how often it was entered.
struct CountingState : Engine::GameState
{
    int initializes = 0;
    void Initialize() override { ++initializes; }
};

// The fifteen states in the game's order: the five front-end screens for real, every
// playable level a counter with no level file.
struct FrontEndStates
{
    static constexpr int Count = 15;
    Level_Menu menu;
    Level_Select select;
    Level_Options options;
    Level_Credits credits;
    Level_Controls controls;
    CountingState levels[Count];

    void Register();
    int Entered(int index) const { return levels[index].initializes; }
};

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters a state as the game does: its level file loaded, then Initialize.
    void Enter(int state);
    // The mouse over a point of the world through the level's camera (65 units across
    // 1280 pixels, centred on the origin).
    void PointAt(glm::vec2 world);
    void PointAt(const std::string& objectName);
    // A left click this frame at the current pointer.
    void Click();
    void PlugController(bool on = true);
    // Forgets this frame's presses, as the next frame's input update does.
    void NextFrame();
    void AdvanceMs(uint32_t ms);

    Engine::GameObject* Object(const std::string& name) const;
    Engine::Sprite* SpriteOf(const std::string& name) const;
    float Alpha(const std::string& name) const;
    glm::vec3 PositionOf(const std::string& name) const;
    glm::vec3 ScaleOf(const std::string& name) const;

    FrontEndStates states;
    static uint32_t now;
};
