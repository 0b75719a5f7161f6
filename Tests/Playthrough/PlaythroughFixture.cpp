#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameRandom.h"
#include "Support/FakeClock.h"

namespace
{
    constexpr uint32_t StepMs = 16;
}

void PlaythroughFixture::SetUp()
{
    LevelFixture::SetUp();
    Application::running = true;
    Application::editorMode = false;
    Application::restartRequest = false;
    for (bool& request : Application::goToRequests)
        request = false;
    std::srand(1);
}

void PlaythroughFixture::TearDown()
{
    Application::restartRequest = false;
    for (bool& request : Application::goToRequests)
        request = false;
    LevelFixture::TearDown();
}

void PlaythroughFixture::Steps(int count)
{
    for (int i = 0; i < count; ++i)
    {
        FakeClock::Advance(StepMs);
        FrameTimer::lastFrameMs = StepMs;
        Application::GameStep();
        ++stepsRun;
    }
}

int PlaythroughFixture::PlayUntil(const std::function<bool()>& done, int maxSteps)
{
    for (int i = 0; i < maxSteps; ++i)
    {
        if (done())
            return i;
        Steps(1);
    }
    return maxSteps;
}
