#pragma once
// A level played from its start by a recorded run: the state entered as a level
// change enters it, then whole game steps (input, state, physics, objects,
// collisions, audio, destruction) at the fixed 16 ms step, without drawing.
#include "Support/InputReplay.h"
#include "Support/LevelFixture.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

class player_life_system_comp;

class PlaythroughFixture : public LevelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs game steps until `done` holds or `maxSteps` have run; returns the steps run
    // (maxSteps when `done` never held).
    int PlayUntil(const std::function<bool()>& done, int maxSteps);
    // Runs exactly `count` game steps.
    void Steps(int count);
    // Runs until every row added to `replay` so far has been fed (at most `maxSteps`);
    // returns the steps run. A run is scripted in phases: add a phase's rows, play
    // them, then check where the hero got to.
    int PlayRows(const InputReplay& replay, int maxSteps);

    // The hero of the current level, none when it has none.
    static Engine::GameObject* Hero();
    static glm::vec3 HeroPosition();
    static player_life_system_comp* HeroLife();
    // "hero at (x, y)", for the messages of failed checks.
    static std::string Where();

    // What befell the hero, watched after every step: a death is counted when the
    // hero goes from alive to dead.
    struct HeroRecord
    {
        int deaths = 0;
        int lowestLife = 100;
        bool wasDead = false;
    };
    HeroRecord heroRecord;

    int stepsRun = 0;

private:
    void WatchHero();
};
