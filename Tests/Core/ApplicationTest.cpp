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
#include <functional>
#include <map>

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

    // Logs its object's name on every update and runs the test's script once.
    struct Scripted : Engine::Component
    {
        static std::vector<std::string>* log;
        std::function<void()> script;
        void Update() override
        {
            log->push_back(owner->name);
            if (auto run = std::move(script))
            {
                script = nullptr;
                run();
            }
        }
    };
    std::vector<std::string>* Scripted::log = nullptr;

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
            InputManager::quit = false; // an earlier test's quit event
            InputManager::inputLocked = false;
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

// A step of no game time (a test's own step) integrates nothing, but blobs, objects
// and collisions still run.
TEST_F(FrameLoop, ZeroTimeStepSkipsIntegrationButNotObjectsOrCollisions)
{
    FrameTimer::lastFrameMs = 0.0f;
    Application::UpdateStep();
    EXPECT_FALSE(Ran(trace, "integrate"));
    EXPECT_FALSE(Ran(trace, "particles"));
    EXPECT_TRUE(Ran(trace, "blobs"));
    EXPECT_TRUE(Ran(trace, "objects"));
    EXPECT_TRUE(Ran(trace, "collisions"));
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

// Updates that destroy and create objects never make the pass skip or repeat one: an
// object live at the start is updated once unless destroyed before its turn, and new
// objects are updated after the others.
TEST_F(FrameLoop, ObjectPassUpdatesEachObjectOnceWhateverTheUpdatesDestroyAndCreate)
{
    ObjectFactory::Register<Engine::GameObject>("GameObject");
    ObjectFactory::Register<Scripted>("Scripted");
    struct Action
    {
        std::string by;
        std::vector<std::string> destroy;
        std::vector<std::string> create;
    };
    struct Case
    {
        const char* what;
        std::vector<Action> actions;
        std::vector<std::string> updated;
    };
    const Case cases[] = {
        {"C destroys A and creates E", {{"C", {"A"}, {"E"}}}, {"A", "B", "C", "D", "E"}},
        {"B destroys C before its turn", {{"B", {"C"}, {}}}, {"A", "B", "D"}},
        {"C destroys itself and D", {{"C", {"C", "D"}, {}}}, {"A", "B", "C"}},
        {"D destroys all before it and creates two", {{"D", {"A", "B", "C"}, {"E", "F"}}}, {"A", "B", "C", "D", "E", "F"}},
        {"A creates E, which destroys B and D after their turn",
         {{"A", {}, {"E"}}, {"E", {"B", "D"}, {}}},
         {"A", "B", "C", "D", "E"}},
        {"A destroys B and creates E; C creates F", {{"A", {"B"}, {"E"}}, {"C", {}, {"F"}}}, {"A", "C", "D", "E", "F"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        Scripted::log = &log;
        std::map<std::string, Engine::GameObject*> byName;
        std::function<Engine::GameObject*(const std::string&)> make = [&](const std::string& name) {
            Engine::GameObject* object = GameStateManager::NewObjectRecord();
            object->SetName(name);
            object->AddComponent("Scripted");
            byName[name] = object;
            for (const Action& action : c.actions)
                if (action.by == name)
                    static_cast<Scripted*>(object->FindComponent("Scripted"))->script = [&, action] {
                        for (const std::string& gone : action.destroy)
                            GameStateManager::DestroyObject(byName[gone]);
                        for (const std::string& made : action.create)
                            GameStateManager::objects.push_back(make(made));
                    };
            return object;
        };
        GameStateManager::objects.clear();
        for (const char* name : {"A", "B", "C", "D"})
            GameStateManager::objects.push_back(make(name));

        RunOneFrame(1);
        EXPECT_EQ(log, c.updated);
        Scripted::log = nullptr;
        for (Engine::GameObject* object : GameStateManager::objects)
            object->Shutdown();
        GameStateManager::objects.clear();
    }
    ObjectFactory::RemoveCreator("Scripted");
}

// Real time banks into whole 16 ms steps, at most fifteen in one pass (the rest is
// dropped); what is left of a budget is waited out before the next pass.
TEST(FrameTimerTest, BanksRealTimeIntoWholeStepsCapsAPassAndWaitsOutTheBudget)
{
    FakeClock::Install(0);
    FrameTimer::started = false;
    FrameTimer::msPerFrame = 16;
    EXPECT_EQ(FrameTimer::TakeDueSteps(), 1) << "the first pass steps at once";

    struct Case
    {
        uint32_t workMs;
        uint32_t expectedDelay;
        int expectedSteps;
    };
    const Case cases[] = {
        {5, 11, 1},   // short work: padded to 16 ms, one step
        {2, 14, 1},
        {20, 0, 1},   // long work: no wait; 4 ms stay banked
        {12, 0, 1},   // the banked 4 ms make 12 ms of work a whole step
        {40, 0, 2},   // two steps, 8 ms banked
        {300, 0, 15}, // a hitch runs fifteen steps; the rest of it is dropped...
        {10, 2, 1},   // ...but for what was left of a step (300 + 8 = 19 x 16 + 4)
        {200, 0, 12}, // a slow frame within the cap is caught up whole; 8 ms banked
        {8, 0, 1},
    };
    for (const Case& c : cases)
    {
        FakeClock::Advance(c.workMs);
        const uint32_t delayedBefore = FakeClock::TotalDelay();
        FrameTimer::WaitForNextStep();
        EXPECT_EQ(FakeClock::TotalDelay() - delayedBefore, c.expectedDelay) << "work " << c.workMs;
        EXPECT_EQ(FrameTimer::TakeDueSteps(), c.expectedSteps) << "work " << c.workMs;
    }
    FakeClock::Uninstall();
}

TEST(FrameTimerTest, RestartKeepsFileWorkOutOfGameTime)
{
    FakeClock::Install(0);
    FrameTimer::started = false;
    FrameTimer::restarted = false;
    FrameTimer::TakeDueSteps();
    FakeClock::Advance(400); // a level load
    FrameTimer::Restart();
    EXPECT_TRUE(FrameTimer::restarted);
    FakeClock::Advance(3); // the frame is drawn
    const uint32_t delayedBefore = FakeClock::TotalDelay();
    FrameTimer::WaitForNextStep();
    EXPECT_EQ(FakeClock::TotalDelay() - delayedBefore, 13u) << "the next step is a whole budget after the load";
    EXPECT_EQ(FrameTimer::TakeDueSteps(), 1) << "not the steps the load's 400 ms would have made";
    FakeClock::Uninstall();
}

TEST(FrameTimerTest, EachStepIsSixteenMillisecondsOfGameTime)
{
    FakeClock::Install(0);
    FrameTimer::gameClockSource = nullptr;
    FrameTimer::SetGameTime(500);
    FrameTimer::lastFrameMs = 0.0f;
    FakeClock::Advance(1000); // real time alone moves no game time
    EXPECT_EQ(FrameTimer::GameNow(), 500u);
    for (int i = 0; i < 3; ++i)
    {
        FrameTimer::BeginStep();
        EXPECT_FLOAT_EQ(FrameTimer::lastFrameMs, 16.0f);
    }
    EXPECT_EQ(FrameTimer::GameNow(), 548u);
    FakeClock::Uninstall();
}
