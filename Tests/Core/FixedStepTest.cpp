// The fixed game step under the real loop: the fake clock makes every drawn frame take
// a chosen time, and a state records what each game step saw.
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Timer.h"
#include "Support/FakeClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
    struct SeenByAStep
    {
        float stepMs;
        uint32_t timerTicks;
        bool spacePressed;
        bool shiftHeld;
        int mouseX;
    };

    struct RecordingState : Engine::GameState
    {
        std::vector<SeenByAStep> steps;
        // Runs inside the step, after it is recorded; gets the step's number from 1.
        std::function<void(int)> during;
        void Update() override
        {
            const Uint8* held = InputManager::keyboardState;
            steps.push_back({FrameTimer::lastFrameMs, Timer::Ticks(), InputManager::keyPressed[SDL_SCANCODE_SPACE],
                             held && held[SDL_SCANCODE_LSHIFT], InputManager::mouseX});
            if (during)
                during(int(steps.size()));
        }
    };

    uint32_t frameWorkMs = 16;
    std::vector<float> drawnFrameMs;

    // The draw is where the frame's time goes: the loop's wait pads what is left.
    void SpendTheFrame()
    {
        drawnFrameMs.push_back(FrameTimer::lastFrameMs);
        FakeClock::Advance(frameWorkMs);
    }

    class FixedStep : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FakeClock::Install();
            FrameTimer::gameClockSource = nullptr;
            FrameTimer::SetGameTime(0);
            FrameTimer::started = false;
            FrameTimer::restarted = false;
            FrameTimer::msPerFrame = 16;
            Application::running = true;
            Application::editorMode = false;
            Application::afterDraw = &SpendTheFrame;
            InputManager::quit = false;
            InputManager::inputLocked = false;
            drawnFrameMs.clear();
            InputManager::heldKeysOverride = held;
            InputManager::keyboardState = held;
            GameStateManager::RegisterState(&state, "TestLevel");
            GameStateManager::currentState = 0;
        }
        void TearDown() override
        {
            Application::afterDraw = nullptr;
            Application::editorMode = false;
            GameStateManager::Shutdown();
            InputManager::heldKeysOverride = nullptr;
            InputManager::keyboardState = nullptr;
            InputManager::Reset();
            FakeClock::Uninstall();
        }

        // Runs one pass and returns how many game steps it took.
        int Pass()
        {
            const size_t before = state.steps.size();
            Application::RunFrame();
            return int(state.steps.size() - before);
        }

        std::vector<int> Passes(int count)
        {
            std::vector<int> steps;
            for (int i = 0; i < count; ++i)
                steps.push_back(Pass());
            return steps;
        }

        static void Push(Uint32 type, SDL_Scancode key)
        {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = key;
            SDL_PushEvent(&e);
        }

        RecordingState state;
        Uint8 held[SDL_NUM_SCANCODES] = {};
    };
}

TEST_F(FixedStep, RealTimeBecomesAsMuchGameTimeUntilFifteenStepsADrawnFrame)
{
    struct Case
    {
        uint32_t frameMs;
        int fewestSteps; // in two seconds of real time
        int mostSteps;
        int stepsAPass;  // after the first pass, when every pass takes the same
    };
    const Case cases[] = {
        {16, 124, 126, 1},
        {33, 124, 126, 0},
        {80, 124, 126, 5},
        {100, 124, 126, 0}, // 6 or 7
        {200, 124, 126, 0}, // 12 or 13
        // Beyond 240 ms a frame the rest is dropped: the game slows down instead.
        {300, 91, 91, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.frameMs) + " ms a frame");
        frameWorkMs = c.frameMs;
        FrameTimer::started = false;
        state.steps.clear();
        drawnFrameMs.clear();
        const uint32_t start = FakeClock::Now();
        std::vector<int> perPass;
        // The pass at the end of the span takes the steps of its last frame.
        while (FakeClock::Now() - start <= 2000)
            perPass.push_back(Pass());

        const int steps = int(state.steps.size());
        EXPECT_GE(steps, c.fewestSteps);
        EXPECT_LE(steps, c.mostSteps);
        for (size_t i = 0; i < perPass.size(); ++i)
        {
            EXPECT_GE(perPass[i], 1) << "pass " << i;
            EXPECT_LE(perPass[i], FrameTimer::MaxStepsPerPass) << "pass " << i;
            if (i > 0)
            {
                if (c.stepsAPass > 0)
                {
                    EXPECT_EQ(perPass[i], c.stepsAPass) << "pass " << i;
                }
                // The pass catches up its frame's time to within a step, up to the most steps.
                const int step = FrameTimer::msPerFrame;
                const uint32_t most = uint32_t(FrameTimer::MaxStepsPerPass * step);
                EXPECT_LE(std::abs(perPass[i] * step - int(std::min(c.frameMs, most))), step) << "pass " << i;
            }
            // Skeletal animations advance by what the frame shows: every step's 16 ms.
            EXPECT_FLOAT_EQ(drawnFrameMs[i], 16.0f * perPass[i]) << "pass " << i;
        }
        // Every step is 16 ms for the bodies and the timers, whatever the frame took.
        for (size_t i = 0; i < state.steps.size(); ++i)
        {
            EXPECT_FLOAT_EQ(state.steps[i].stepMs, 16.0f) << "step " << i;
            if (i > 0)
            {
                EXPECT_EQ(state.steps[i].timerTicks - state.steps[i - 1].timerTicks, 16u) << "step " << i;
            }
        }
    }
}

TEST_F(FixedStep, EveryStepButTheLastOfAPassEndsWithItsOwnAudioAndDestruction)
{
    frameWorkMs = 40; // after the first pass, 40 ms a pass: two steps, 8 ms banked
    Pass();
    std::vector<std::string> trace;
    Application::trace = &trace;
    const int steps = Pass();
    Application::trace = nullptr;
    ASSERT_EQ(steps, 2);

    const std::vector<std::string> oneStep = {"input", "editor switch", "transitions", "state", "transforms",
                                              "prepare bodies", "integrate", "blobs", "particle forces", "particles",
                                              "transforms", "objects", "collisions", "transforms"};
    std::vector<std::string> expected = oneStep;
    expected.insert(expected.end(), {"audio", "destroy"});
    expected.insert(expected.end(), oneStep.begin(), oneStep.end());
    expected.insert(expected.end(), {"draw", "swap", "audio", "wait", "destroy"});
    EXPECT_EQ(trace, expected);
}

TEST_F(FixedStep, AKeyPressedOnceIsSeenByOneStepHeldKeysByAllAndTheMouseIsTheLatest)
{
    SDL_Init(SDL_INIT_EVENTS);
    frameWorkMs = 64; // four steps a pass
    Pass();
    held[SDL_SCANCODE_LSHIFT] = 1;
    Push(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    for (int x : {100, 300})
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        SDL_PushEvent(&motion);
    }
    state.steps.clear();
    EXPECT_EQ(Passes(2), (std::vector<int>{4, 4}));

    int pressed = 0;
    for (const SeenByAStep& step : state.steps)
    {
        pressed += step.spacePressed;
        EXPECT_TRUE(step.shiftHeld);
        EXPECT_EQ(step.mouseX, 300);
    }
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(state.steps.front().spacePressed) << "the press is the first step's";
    SDL_Quit();
}

// A level load, a save or the editor switch ends the pass's steps, and the time they
// took never becomes game steps.
TEST_F(FixedStep, ALoadOrTheEditorSwitchRestartsTheStepClock)
{
    SDL_Init(SDL_INIT_EVENTS);
    frameWorkMs = 80;

    // A load in the second step of the second pass that takes half a second.
    state.during = [](int step) {
        if (step == 3)
        {
            FakeClock::Advance(500);
            FrameTimer::Restart();
        }
    };
    EXPECT_EQ(Passes(4), (std::vector<int>{1, 2, 1, 5}));
    state.during = nullptr;
    for (size_t i = 1; i < state.steps.size(); ++i)
        EXPECT_EQ(state.steps[i].timerTicks - state.steps[i - 1].timerTicks, 16u) << "step " << i;

    // Ctrl+F5 in the first step of a pass.
    held[SDL_SCANCODE_LCTRL] = 1;
    Push(SDL_KEYDOWN, SDL_SCANCODE_F5);
    EXPECT_EQ(Passes(3), (std::vector<int>{1, 1, 5}));
    EXPECT_TRUE(Application::editorMode);
    SDL_Quit();
}
