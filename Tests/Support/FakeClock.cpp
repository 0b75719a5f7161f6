#include "Support/FakeClock.h"

#include "Engine/Core/FrameTimer.h"

namespace FakeClock
{
    namespace
    {
        uint32_t now = 0;
        uint32_t totalDelay = 0;
        uint32_t lastDelay = 0;

        uint32_t Ticks() { return now; }
        void Wait(uint32_t ms)
        {
            now += ms;
            totalDelay += ms;
            lastDelay = ms;
        }
    }

    void Install(uint32_t startMs)
    {
        now = startMs;
        totalDelay = lastDelay = 0;
        FrameTimer::ticksSource = &Ticks;
        FrameTimer::delaySink = &Wait;
        // Fixtures that step the world themselves move this clock by a step's time
        // per step, so timers follow it too.
        FrameTimer::gameClockSource = &Ticks;
    }

    void Uninstall()
    {
        FrameTimer::ticksSource = nullptr;
        FrameTimer::delaySink = nullptr;
        FrameTimer::gameClockSource = nullptr;
    }

    void Advance(uint32_t ms) { now += ms; }
    uint32_t Now() { return now; }
    uint32_t TotalDelay() { return totalDelay; }
    uint32_t LastDelay() { return lastDelay; }
}
