#pragma once
#include <cstdint>

// 60 frames per second with a 16 ms budget. lastFrameMs is the previous frame's
// whole duration (work plus the wait), capped, so physics and animation run at the
// same speed on fast and slow machines.
class FrameTimer
{
public:
    // Called at the start of every frame: measures the frame that just ended.
    static void BeginFrame();
    // Waits out the rest of the frame budget after `work` milliseconds of work.
    static void EndFrame();
    // The file work of a level load or save does not count as frame time.
    static void Restart();

    static uint32_t Now();
    static void Delay(uint32_t ms);

    static uint32_t frameStart;
    static float lastFrameMs;
    static int fps;
    static int msPerFrame;
    static bool started;

    // A hitch (a breakpoint, a slow load) never moves the world by more than this.
    static constexpr float MaxFrameMs = 50.0f;

    // Replaceable clock: tests inject their own ticks and waits.
    static uint32_t (*ticksSource)();
    static void (*delaySink)(uint32_t ms);
};
