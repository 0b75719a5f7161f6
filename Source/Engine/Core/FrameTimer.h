#pragma once
#include <cstdint>

// The game runs in fixed steps of msPerFrame (16 ms) of game time, whatever the real
// frame rate: each pass of the loop adds the real time since the last pass and takes
// one step per whole 16 ms, at most MaxStepsPerPass: 240 ms of catching up per drawn
// frame keeps full speed down to about 4 frames a second; below that (or after a
// stall) the rest is dropped and the game slows down instead of spiralling. So a
// second of play is the same everywhere.
class FrameTimer
{
public:
    // Adds the real time since the last call and takes the steps now due. The first
    // pass after a start or a restart has one step due at once.
    static int TakeDueSteps();
    // Starts one game step: lastFrameMs = msPerFrame and the game clock moves on by it.
    static void BeginStep();
    // Waits until the next step is due (the rest of the frame budget).
    static void WaitForNextStep();
    // Level loads, saves and the editor switch: the time they took is not game time,
    // and the pass they happened in takes no further steps.
    static void Restart();

    // The real clock.
    static uint32_t Now();
    static void Delay(uint32_t ms);

    // Game time in ms: moves only by whole steps. Timers read it. Until a step or a
    // test sets it, it starts from the real clock on first use.
    static uint32_t GameNow();
    static void SetGameTime(uint32_t ms);

    // Real tick at which the accumulator was last topped up (or restarted).
    static uint32_t frameStart;
    // Real time not yet turned into steps.
    static uint32_t accumulatedMs;
    // The step being run: msPerFrame. While a frame is drawn: the game time since the
    // frame before (one step's worth per step run), which skeletal animations advance by.
    static float lastFrameMs;
    static int fps;
    static int msPerFrame;
    static bool started;
    // Set by Restart; the loop stops taking steps in the pass where it happened.
    static bool restarted;

    static constexpr int MaxStepsPerPass = 15;

    // Replaceable clock: tests inject their own ticks and waits.
    static uint32_t (*ticksSource)();
    static void (*delaySink)(uint32_t ms);
    // When set, the game clock reads this instead (fixtures that step the world
    // themselves let timers follow their own clock).
    static uint32_t (*gameClockSource)();

private:
    static uint32_t gameMs;
    static bool gameClockSet;
};
