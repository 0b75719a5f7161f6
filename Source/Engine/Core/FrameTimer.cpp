#include "Engine/Core/FrameTimer.h"

#include <SDL2/SDL.h>

#include <algorithm>

uint32_t FrameTimer::frameStart = 0;
float FrameTimer::lastFrameMs = 0.0f;
int FrameTimer::fps = 60;
int FrameTimer::msPerFrame = 16;
bool FrameTimer::started = false;
uint32_t (*FrameTimer::ticksSource)() = nullptr;
void (*FrameTimer::delaySink)(uint32_t) = nullptr;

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

void FrameTimer::BeginFrame()
{
    const uint32_t now = Now();
    if (started)
        lastFrameMs = std::min(static_cast<float>(now - frameStart), MaxFrameMs);
    frameStart = now;
    started = true;
}

void FrameTimer::EndFrame()
{
    const uint32_t work = Now() - frameStart;
    if (static_cast<uint32_t>(msPerFrame) > work)
        Delay(msPerFrame - work);
}

void FrameTimer::Restart()
{
    frameStart = Now();
}
