/*
 * Plays a level by whole game steps on a fake clock, with a replay feeding the input. Playing by
 * count, condition, rows or stage all ends in Steps, which moves the clock, runs
 * Application::GameStep and then calls Watch, so the hero's record and the exit request are
 * brought up to date after each step. SetUp and TearDown both clear the static request flags and
 * the resume point, which tests share. A test that wants its exit noticed must set exitRequest
 * before it starts stepping.
 */
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameRandom.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Support/FakeClock.h"

#include <algorithm>
#include <cstdio>

namespace
{
    constexpr uint32_t StepMs = 16;
    // Where every level but the tutorial starts its hero.
    constexpr float LevelStartX = -12.0f;

    void ClearRequests()
    {
        Application::restartRequest = false;
        for (bool& request : Application::goToRequests)
            request = false;
    }
}

void PlaythroughFixture::SetUp()
{
    LevelFixture::SetUp();
    Application::running = true;
    Application::editorMode = false;
    ClearRequests();
    // The pointer and the checkpoint a death resumes from outlive a test.
    InputManager::mouseX = InputManager::mouseY = 0;
    player_life_system_comp::resume = {};
    // A fixed seed makes std::rand draw the same numbers in each run, which a recorded input table
    // depends on.
    std::srand(1);
}

void PlaythroughFixture::TearDown()
{
    replay.reset();
    ClearRequests();
    player_life_system_comp::resume = {};
    LevelFixture::TearDown();
}

void PlaythroughFixture::Steps(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Wall time is taken from the first step, so entering the level beforehand is not part of
        // it.
        if (stepsRun == 0)
            firstStep = std::chrono::steady_clock::now();
        // The clock and the frame length get the same 16 ms before the step runs, so timers and
        // per-frame motion agree: 60 steps are 960 ms for both.
        FakeClock::Advance(StepMs);
        FrameTimer::lastFrameMs = StepMs;
        Application::GameStep();
        ++stepsRun;
        Watch();
    }
}

int PlaythroughFixture::PlayUntil(const std::function<bool()>& done, int maxSteps)
{
    for (int i = 0; i < maxSteps; ++i)
    {
        // Tested before each step, so a condition that already holds returns 0 and costs no step.
        // With maxSteps 3 it is tested after 0, 1 and 2 steps; Reach therefore takes a result
        // below maxSteps as success.
        if (done())
            return i;
        Steps(1);
    }
    return maxSteps;
}

void PlaythroughFixture::AddRows(const ActionRows& rows)
{
    // One replay serves the whole test: later phases extend it, so its fed and total step counts
    // run on across phases.
    if (!replay)
        replay = std::make_unique<InputReplay>();
    replay->Add(rows.Rows());
}

int PlaythroughFixture::PlayRows(const ActionRows& rows, int maxSteps)
{
    AddRows(rows);
    // Not Finished(): that needs one more, empty step, which would open a gap in the
    // keys held across two phases.
    return PlayUntil([&] { return replay->StepsFed() >= replay->TotalSteps(); }, maxSteps);
}

::testing::AssertionResult PlaythroughFixture::Reach(const Stage& stage)
{
    if (PlayUntil(stage.reached, stage.maxSteps) < stage.maxSteps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not " << stage.name << " in " << stage.maxSteps << " steps; " << Where();
}

std::function<bool()> PlaythroughFixture::HeroPast(float x, float minY)
{
    // Captured by value because the closure outlives this call; the hero is looked up anew each
    // time, so a reloaded level is followed.
    return [=] { return HeroPosition().x > x && HeroPosition().y >= minY; };
}

std::function<bool()> PlaythroughFixture::StateLeft(int state)
{
    return [=] { return GameStateManager::currentState != state; };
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

void PlaythroughFixture::PlayThroughTheExit(const std::string& run, const std::vector<Stage>& stages, int next,
                                            const std::string& nextName)
{
    for (const Stage& stage : stages)
        ASSERT_TRUE(Reach(stage));
    ReportRun(run);
    EXPECT_TRUE(exitRequested) << "the exit asked for " << nextName;
    ASSERT_EQ(GameStateManager::currentState, next) << "after " << stepsRun << " steps; " << Where();
    EXPECT_EQ(GameStateManager::stateNames[next], nextName);
    // Must precede the position check, since HeroPosition gives the origin when there is no hero.
    ASSERT_NE(Hero(), nullptr);
    EXPECT_FLOAT_EQ(HeroPosition().x, LevelStartX);
}

void PlaythroughFixture::ReportRun(const std::string& name)
{
    // Needs at least one step to have run, as firstStep is set there.
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - firstStep).count();
    std::printf("%s run: %d steps (%.1f s of game time) in %.0f ms, lowest life %d\n", name.c_str(), stepsRun,
                stepsRun * StepMs / 1000.0, wallMs, heroRecord.lowestLife);
    RecordProperty("steps", stepsRun);
    RecordProperty("wallMs", int(wallMs));
}

void PlaythroughFixture::Watch()
{
    if (const player_life_system_comp* life = HeroLife())
    {
        // Only the change from alive to dead counts, so a hero lying dead for 30 steps is one
        // death.
        if (life->dead && !heroWasDead)
            ++heroRecord.deaths;
        heroWasDead = life->dead;
        heroRecord.lowestLife = std::min(heroRecord.lowestLife, life->currentLife);
    }
    // The -1 default means no exit is watched and must not reach the array as an index. The result
    // is latched, so it outlasts the request flag being cleared.
    if (exitRequest >= 0 && Application::goToRequests[exitRequest])
        exitRequested = true;
}
