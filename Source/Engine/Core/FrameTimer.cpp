/*
 * Turns real time into whole game steps and keeps a game clock that moves by those steps. In a
 * pass, TakeDueSteps banks the time since frameStart and says how many steps to run, BeginStep
 * opens a step, and WaitForNextStep sleeps off what is left. Restart empties the bank.
 */
#include "Engine/Core/FrameTimer.h"

#include <SDL2/SDL.h>

uint32_t FrameTimer::frameStart = 0;
uint32_t FrameTimer::accumulatedMs = 0;
float FrameTimer::lastFrameMs = 0.0f;
int FrameTimer::fps = 60;
int FrameTimer::msPerFrame = 16;
bool FrameTimer::started = false;
bool FrameTimer::restarted = false;
uint32_t (*FrameTimer::ticksSource)() = nullptr;
void (*FrameTimer::delaySink)(uint32_t) = nullptr;
uint32_t (*FrameTimer::gameClockSource)() = nullptr;
uint32_t FrameTimer::gameMs = 0;
bool FrameTimer::gameClockSet = false;

uint32_t FrameTimer::Now()
{
    return ticksSource ? ticksSource() : SDL_GetTicks();
}

void FrameTimer::Delay(uint32_t ms)
{
    if (delaySink)
        delaySink(ms);
    else
        SDL_Delay(ms);
}

int FrameTimer::TakeDueSteps()
{
    // At least 1, so the division below cannot be by zero.
    const uint32_t step = msPerFrame > 0 ? uint32_t(msPerFrame) : 1u;
    const uint32_t now = Now();
    if (!started)
    {
        accumulatedMs = step;
        started = true;
    }
    else
        accumulatedMs += now - frameStart;
    frameStart = now;

    // With 16 ms steps, 50 ms gives 3 steps and keeps 2 ms; 100 ms would give 6, so 4 are run and
    // 4 ms kept.
    uint32_t due = accumulatedMs / step;
    if (due > uint32_t(MaxStepsPerPass))
    {
        due = MaxStepsPerPass;
        accumulatedMs %= step; // the whole steps beyond the cap are dropped
    }
    else
        accumulatedMs -= due * step;
    return int(due);
}

void FrameTimer::BeginStep()
{
    lastFrameMs = float(msPerFrame);
    SetGameTime(GameNow() + uint32_t(msPerFrame));
}

void FrameTimer::WaitForNextStep()
{
    const uint32_t step = msPerFrame > 0 ? uint32_t(msPerFrame) : 1u;
    // After a restart nothing is banked: the next step is a whole budget away.
    const uint32_t banked = started ? accumulatedMs : 0u;
    // With 2 ms banked and 5 ms gone since the pass began, 9 of the 16 ms are left to wait.
    const uint32_t waited = banked + (Now() - frameStart);
    if (waited < step)
        Delay(step - waited);
}

void FrameTimer::Restart()
{
    frameStart = Now();
    accumulatedMs = 0;
    started = false;
    restarted = true;
}

uint32_t FrameTimer::GameNow()
{
    if (gameClockSource)
        return gameClockSource();
    if (!gameClockSet)
        SetGameTime(Now());
    return gameMs;
}

void FrameTimer::SetGameTime(uint32_t ms)
{
    gameMs = ms;
    gameClockSet = true;
}
