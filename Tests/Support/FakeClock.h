#pragma once
#include <cstdint>

// A clock the frame timer reads instead of SDL's: time moves only when a test
// advances it or the frame loop waits. It is also the game clock the timers read,
// unless the test runs the loop's own steps (then set FrameTimer::gameClockSource
// back to none).
namespace FakeClock
{
    void Install(uint32_t startMs = 1000);
    void Uninstall();
    void Advance(uint32_t ms);
    uint32_t Now();
    // What the frame loop asked to wait, summed since Install.
    uint32_t TotalDelay();
    uint32_t LastDelay();
}
