#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameRandom.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Player/player_life_system_comp.h"
#include "Support/FakeClock.h"

#include <algorithm>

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
        WatchHero();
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

int PlaythroughFixture::PlayRows(const InputReplay& replay, int maxSteps)
{
    // Not Finished(): that needs one more, empty step, which would open a gap in the
    // keys held across two phases.
    return PlayUntil([&] { return replay.StepsFed() >= replay.TotalSteps(); }, maxSteps);
}

Engine::GameObject* PlaythroughFixture::Hero()
{
    return GameStateManager::FindObjectByName("player");
}

glm::vec3 PlaythroughFixture::HeroPosition()
{
    Engine::GameObject* hero = Hero();
    return hero && hero->transform ? hero->transform->localPosition : glm::vec3(0.0f);
}

player_life_system_comp* PlaythroughFixture::HeroLife()
{
    Engine::GameObject* hero = Hero();
    return hero ? hero->GetComponent<player_life_system_comp>() : nullptr;
}

std::string PlaythroughFixture::Where()
{
    const glm::vec3 at = HeroPosition();
    return "hero at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
}

void PlaythroughFixture::WatchHero()
{
    const player_life_system_comp* life = HeroLife();
    if (!life)
        return;
    if (life->dead && !heroRecord.wasDead)
        ++heroRecord.deaths;
    heroRecord.wasDead = life->dead;
    heroRecord.lowestLife = std::min(heroRecord.lowestLife, life->currentLife);
}
