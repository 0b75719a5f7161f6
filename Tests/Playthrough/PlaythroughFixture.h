#pragma once
// A level played from its start by a recorded run: the state entered as a level
// change enters it, then whole game steps (input, state, physics, objects,
// collisions, audio, destruction) at the fixed 16 ms step, without drawing. After
// every step the fixture counts it and notes what befell the hero.
#include "Playthrough/ActionRows.h"
#include "Support/InputReplay.h"
#include "Support/LevelFixture.h"

#include "Game/Player/player_life_system_comp.h"

#include <glm/glm.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PlaythroughFixture : public LevelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs exactly `count` game steps.
    void Steps(int count);
    // Runs game steps until `done` holds or `maxSteps` have run; returns the steps run
    // (maxSteps when `done` never held).
    int PlayUntil(const std::function<bool()>& done, int maxSteps);

    // Appends `rows` to the run's input; they are fed from the next step on.
    void AddRows(const ActionRows& rows);
    // A phase of a run scripted in phases: appends the phase's rows and runs until all
    // the input so far has been fed (at most `maxSteps`); returns the steps run. The
    // test then checks where the hero got to.
    int PlayRows(const ActionRows& rows, int maxSteps);

    // A place or moment a run must reach within a number of steps.
    struct Stage
    {
        const char* name;
        std::function<bool()> reached;
        int maxSteps;
    };
    // Plays on until the stage is reached; a failure says where the hero was instead.
    ::testing::AssertionResult Reach(const Stage& stage);
    // The hero beyond `x`, standing at `minY` or higher.
    static std::function<bool()> HeroPast(float x, float minY);
    // Some other state than `state` is current (the level was left).
    static std::function<bool()> StateLeft(int state);

    // The hero of the current level, none when it has none.
    static Engine::GameObject* Hero();
    static glm::vec3 HeroPosition();
    static player_life_system_comp* HeroLife();
    // "hero at (x, y)", for the messages of failed checks.
    static std::string Where();

    // The rest of a run through a level's exit: its stages in order, then the report;
    // the exit must have asked for the level `next` (through `exitRequest`), and the
    // change of state loaded it with its hero at its start.
    void PlayThroughTheExit(const std::string& run, const std::vector<Stage>& stages, int next,
                            const std::string& nextName);
    // Prints the run's steps, game time, wall time and lowest life on one line, and
    // records the steps and the wall time with the test's result.
    void ReportRun(const std::string& name);

    // What befell the hero: a death is counted when the hero goes from alive to dead.
    struct HeroRecord
    {
        int deaths = 0;
        int lowestLife = player_life_system_comp::FullLife;
    };
    HeroRecord heroRecord;

    // The go-to request (Application::goToRequests) the level's exit raises, watched
    // after every step when set.
    int exitRequest = -1;
    bool exitRequested = false;

    int stepsRun = 0;

private:
    void Watch();

    std::unique_ptr<InputReplay> replay;
    bool heroWasDead = false;
    std::chrono::steady_clock::time_point firstStep;
};
