/*
 * Stamps a stopwatch with ticks from a replaceable source, or from the frame timer's game clock
 * when none is set.
 */
#include "Engine/Core/Timer.h"

#include "Engine/Core/FrameTimer.h"

uint32_t (*Timer::ticksSource)() = nullptr;

uint32_t Timer::Ticks()
{
    return ticksSource ? ticksSource() : FrameTimer::GameNow();
}

void Timer::Start()
{
    startTicks = Ticks();
    pausedTicks = 0;
    started = true;
    paused = false;
}

void Timer::Stop()
{
    pausedTicks = Ticks();
    started = false;
}
