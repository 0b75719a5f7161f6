#pragma once
// The game's levels without a window: every engine and game creator registered, the
// states registered as the game does, time from the fake clock, input written straight
// into the input manager, and frames that update the objects and run the physics.
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
    class GameState;
}

class LevelFixture : public EngineFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Enters a registered state as a level change does: its file, then its Initialize.
    Engine::GameState* Enter(int stateIndex);
    // Loads any level file and initialises `state` over it.
    void EnterWith(Engine::GameState* state, const std::string& levelFile);
    // A frame as the game runs it, without drawing: the state, the bodies, the objects,
    // the collision pass, then the queued objects go.
    void Frame(int count = 1);

    std::vector<Engine::GameObject*> Tagged(const std::string& tag) const;
    static Engine::GameObject* Named(const std::string& name);
    void PlugController(bool on = true);
    void Hold(int scancode, bool down = true);

    // What the game prints from here on is kept (test failures print nothing meanwhile)
    // until Printed hands it over.
    void StartCapture();
    std::string Printed();

    static constexpr int TutorialState = 4;
    static constexpr int Level1_1State = 5;
    static constexpr int Level1_2State = 6;
    static constexpr int Level2_1State = 7;
    static constexpr int Level2_2State = 8;
    static constexpr int SandBoxState = 12;
    static constexpr int SpineState = 13;

private:
    bool capturing = false;
};

// A level file written for one test, removed with it.
class ScratchLevel
{
public:
    explicit ScratchLevel(const std::string& json);
    ~ScratchLevel();
    const std::string& Path() const { return path; }

private:
    std::string path;
};
