// The frame loop's order in play and editor modes, its timing and its end.
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    using Trace = std::vector<std::string>;

    struct CountingState : Engine::GameState
    {
        int updates = 0;
        void Update() override { ++updates; }
    };

    // Destroys its own object on its first update, like a bullet that hit something.
    struct SelfDestroying : Engine::Component
    {
        static int updates;
        static int shutdowns;
        void Update() override
        {
            ++updates;
            GameStateManager::DestroyObject(owner);
        }
        void Shutdown() override { ++shutdowns; }
    };
    int SelfDestroying::updates = 0;
    int SelfDestroying::shutdowns = 0;

    struct Counting : Engine::Component
    {
        int updates = 0;
        void Update() override { ++updates; }
    };

    class FrameLoop : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FakeClock::Install();
            FrameTimer::started = false;
            FrameTimer::lastFrameMs = 0.0f;
            Application::running = true;
            Application::editorMode = false;
            Application::trace = &trace;
            GameStateManager::RegisterState(&state, "TestLevel");
        }
        void TearDown() override
        {
            Application::trace = nullptr;
            GameStateManager::Shutdown();
            FakeClock::Uninstall();
        }

        // The names of the steps a frame ran, transform passes included.
        Trace RunOneFrame(uint32_t workMs)
        {
            trace.clear();
            FakeClock::Advance(workMs);
            Application::RunFrame();
            return trace;
        }

        Trace trace;
        CountingState state;
    };

    bool Ran(const Trace& t, const std::string& step)
    {
        return std::find(t.begin(), t.end(), step) != t.end();
    }
}

TEST_F(FrameLoop, PlayModeRunsEveryStepInOrder)
{
    RunOneFrame(5);                      // the first frame has no previous one to measure
    const Trace frame = RunOneFrame(5); // now lastFrameMs > 0, so the bodies integrate
    const Trace expected = {"input", "editor switch", "transitions", "state", "transforms", "prepare bodies",
                            "integrate", "blobs", "particle forces", "particles", "transforms", "objects",
                            "collisions", "transforms", "draw", "swap", "audio", "wait", "destroy"};
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(state.updates, 2);
}

TEST_F(FrameLoop, EditorModeFreezesTheWorldButKeepsStateDrawingAndAudio)
{
    RunOneFrame(5);
    Application::editorMode = true;
    const Trace frame = RunOneFrame(5);
    const Trace expected = {"input", "editor switch", "transitions", "state", "transforms",
                            "draw", "swap", "audio", "wait", "destroy"};
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(state.updates, 2);
}

TEST_F(FrameLoop, ZeroTimeStepSkipsIntegrationButNotObjectsOrCollisions)
{
    const Trace first = RunOneFrame(0);
    EXPECT_FALSE(Ran(first, "integrate"));
    EXPECT_FALSE(Ran(first, "particles"));
    EXPECT_TRUE(Ran(first, "blobs"));
    EXPECT_TRUE(Ran(first, "objects"));
    EXPECT_TRUE(Ran(first, "collisions"));
}

TEST_F(FrameLoop, QuitEventEndsTheLoopAfterTheWholeFrame)
{
    SDL_Init(SDL_INIT_EVENTS);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const Trace frame = RunOneFrame(1);
    EXPECT_FALSE(Application::running);
    EXPECT_EQ(frame.back(), "destroy");
    InputManager::quit = false;
    SDL_Quit();
}

TEST_F(FrameLoop, AltF4EndsTheLoopOnlyWhenInputIsNotLocked)
{
    Uint8 held[SDL_NUM_SCANCODES] = {};
    held[SDL_SCANCODE_LALT] = 1;
    held[SDL_SCANCODE_F4] = 1;
    InputManager::keyboardState = held;

    InputManager::inputLocked = true;
    RunOneFrame(1);
    EXPECT_TRUE(Application::running);

    InputManager::inputLocked = false;
    RunOneFrame(1);
    EXPECT_FALSE(Application::running);
    InputManager::keyboardState = nullptr;
}

TEST_F(FrameLoop, DestroyedObjectIsShutDownAtTheEndOfTheFrameAndItsNeighbourStillUpdates)
{
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<SelfDestroying>("SelfDestroying");
    ObjectFactory::Register<Counting>("Counting");
    Engine::GameObject* bullet = GameStateManager::NewObjectRecord();
    bullet->AddComponent("SelfDestroying");
    Engine::GameObject* next = GameStateManager::NewObjectRecord();
    next->AddComponent("Counting");
    GameStateManager::objects = {bullet, next};
    SelfDestroying::updates = SelfDestroying::shutdowns = 0;

    const Trace frame = RunOneFrame(1);
    EXPECT_EQ(SelfDestroying::updates, 1);
    EXPECT_EQ(SelfDestroying::shutdowns, 1);
    // The object after the destroyed one slid into its slot and was still updated.
    EXPECT_EQ(GameStateManager::objects.size(), 1u);
    EXPECT_TRUE(next->components.size() == 1);
    auto* counting = dynamic_cast<Counting*>(next->FindComponent("Counting"));
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->updates, 1);
    EXPECT_TRUE(GameStateManager::pendingDestroy.empty());
    ObjectFactory::RemoveCreator("SelfDestroying");
    ObjectFactory::RemoveCreator("Counting");
}

// The time step is the previous frame's whole duration, so a fast machine does not
// slow the world down; a long hitch is capped.
TEST(FrameTimerTest, MeasuresWholeFramesWaitsOutTheBudgetAndCapsHitches)
{
    FakeClock::Install(0);
    FrameTimer::started = false;
    FrameTimer::msPerFrame = 16;

    struct Case
    {
        uint32_t workMs;
        uint32_t expectedDelay;
        float expectedNextFrameMs;
    };
    const Case cases[] = {
        {5, 11, 16.0f},  // short work: padded to 16 ms
        {2, 14, 16.0f},  // a 2 ms frame is still a 16 ms step
        {20, 0, 20.0f},  // long work: no padding, the step is the work
        {16, 0, 16.0f},  // exactly the budget: no wait
        {300, 0, 50.0f}, // a hitch moves the world by at most 50 ms
    };
    FrameTimer::BeginFrame();
    for (const Case& c : cases)
    {
        FakeClock::Advance(c.workMs);
        const uint32_t delayedBefore = FakeClock::TotalDelay();
        FrameTimer::EndFrame();
        EXPECT_EQ(FakeClock::TotalDelay() - delayedBefore, c.expectedDelay) << "work " << c.workMs;
        FrameTimer::BeginFrame();
        EXPECT_FLOAT_EQ(FrameTimer::lastFrameMs, c.expectedNextFrameMs) << "work " << c.workMs;
    }
    FakeClock::Uninstall();
}

TEST(FrameTimerTest, RestartKeepsFileWorkOutOfTheNextStep)
{
    FakeClock::Install(0);
    FrameTimer::started = false;
    FrameTimer::BeginFrame();
    FakeClock::Advance(400); // a level load
    FrameTimer::Restart();
    FakeClock::Advance(16);
    FrameTimer::BeginFrame();
    EXPECT_FLOAT_EQ(FrameTimer::lastFrameMs, 16.0f);
    FakeClock::Uninstall();
}
