#pragma once
// A level played from its start by a recorded run: the state entered as a level
// change enters it, then whole game steps (input, state, physics, objects,
// collisions, audio, destruction) at the fixed 16 ms step, without drawing.
#include "Support/InputReplay.h"
#include "Support/LevelFixture.h"

#include <functional>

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

    int stepsRun = 0;
};
