// The start-up splash under a virtual display: the logos fade while the lists load,
// then the press-start picture waits for Space.
#include "GraphicsTestSupport.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Platform/System/StopSignal.h"
#include "Support/FakeClock.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
    int soundListLoads = 0;

    // Each swap of the start-up screens takes `swapMs` of the fake clock (a display
    // with vsync holds it that long) and is timed as it ends.
    uint32_t swapMs = 0;
    std::vector<uint32_t> swapTimes;
    // A stop signal raised by the swap that makes `swapTimes` this long (0: none).
    size_t raiseAtSwap = 0;
    int signalToRaise = SIGTERM;

    void TimeTheSwap()
    {
        FakeClock::Advance(swapMs);
        swapTimes.push_back(FakeClock::Now());
        if (swapTimes.size() == raiseAtSwap)
            std::raise(signalToRaise);
    }

    // Logos: 142 steps to fade in and 143 to fade out, each.
    constexpr size_t LogoFrames = 2 * (142 + 143);

    class StartupPace : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            game = std::make_unique<GameHarness>("", false);
            ASSERT_TRUE(game->HasWindow());
            Engine::TextureLoader::LoadShaders();
            swapMs = 0;
            swapTimes.clear();
            raiseAtSwap = 0;
            StartupScreens::afterSwap = &TimeTheSwap;
        }
        void TearDown() override
        {
            StartupScreens::afterSwap = nullptr;
            System::ReleaseStopSignals();
            System::ClearStopSignal();
            InputManager::quit = false;
            game.reset();
        }

        std::unique_ptr<GameHarness> game;
    };
}

TEST(SplashScreen, FadesBothLogosLoadingTheListsThenEndsOnSpace)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    soundListLoads = 0;
    StartupScreens::loadSoundLists = [] { ++soundListLoads; };
    InputManager::inputLocked = true;
    game.PressKey(SDL_SCANCODE_SPACE); // waits in the event queue until the press-start picture reads input

    StartupScreens::RunSplashScreen();
    StartupScreens::loadSoundLists = nullptr;

    EXPECT_EQ(soundListLoads, 1);
    EXPECT_NE(Engine::TextureLoader::FindAnimation("LoadG"), nullptr) << "the animation list loaded on the way";
    EXPECT_TRUE(InputManager::inputLocked) << "input stays locked until the first level is read";

    Engine::GameObject* camera = GameStateManager::FindObjectByName("Camera");
    Engine::GameObject* background = GameStateManager::FindObjectByName("bg");
    Engine::GameObject* logo = GameStateManager::FindObjectByName("logo_norvale");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(GraphicsManager::worldCamera, camera->GetComponent<Engine::Camera>());
    EXPECT_FLOAT_EQ(GraphicsManager::worldCamera->ScaleModication, 5.0f);

    Engine::Sprite* logoSprite = logo->GetComponent<Engine::Sprite>();
    EXPECT_EQ(logoSprite->texture, Engine::TextureLoader::FindTexture("press_space"));
    EXPECT_LE(logoSprite->color->a, 0.0f);
    EXPECT_LE(background->GetComponent<Engine::Sprite>()->color->a, 0.0f);
    EXPECT_EQ(logo->transform->worldPosition, glm::vec3(0.0f, -0.9f, -0.1f));
    EXPECT_EQ(logo->transform->worldScale, glm::vec3(1.0f, 0.3f, 0.0f));

    // The first level load takes the splash objects away like any others.
    StartupScreens::BuildLoadingScreen();
    GameStateManager::LoadLevel("does/not/exist.json");
    EXPECT_EQ(GameStateManager::FindObjectByName("logo_norvale"), nullptr);
    EXPECT_NE(GraphicsManager::hudCamera, nullptr);
    // The loading camera left the world slot for the HUD slot: a level without a
    // camera has no world camera.
    EXPECT_EQ(GraphicsManager::worldCamera, nullptr);
    EXPECT_EQ(GraphicsManager::currentCamera, GraphicsManager::hudCamera);
}

TEST(SplashScreen, ClosingTheWindowEndsThePressStartWait)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    game.Quit(); // no Space ever comes
    StartupScreens::RunSplashScreen();
    EXPECT_TRUE(InputManager::quit);
}

// Under Xvfb the swap returns at once (vsync is refused); with vsync it waits for the
// display. Either way a splash frame comes a whole step after the one before.
TEST_F(StartupPace, SplashShowsOneFrameAStepWhateverTheSwapTakes)
{
    struct Case
    {
        uint32_t swapMs;
        uint32_t gapMs;
    };
    const Case cases[] = {{0, 16}, {10, 16}, {17, 17}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("a swap of " + std::to_string(c.swapMs) + " ms");
        GameStateManager::Shutdown(); // the previous case's splash objects
        swapMs = c.swapMs;
        swapTimes.clear();
        InputManager::inputLocked = true;
        game->PressKey(SDL_SCANCODE_SPACE); // read on the first blink step
        const uint32_t waitedBefore = FakeClock::TotalDelay();

        StartupScreens::RunSplashScreen();

        // The logos and the 50-step fade out: Space ends the blink before its first frame.
        ASSERT_EQ(swapTimes.size(), LogoFrames + 50);
        for (size_t i = 1; i < swapTimes.size(); ++i)
            ASSERT_EQ(swapTimes[i] - swapTimes[i - 1], c.gapMs) << "swap " << i;
        const uint32_t sleptPerFrame = c.gapMs - c.swapMs;
        EXPECT_EQ(FakeClock::TotalDelay() - waitedBefore, uint32_t(swapTimes.size() - 1) * sleptPerFrame);
    }
}

// The loading screen leaves out the frames that come within a step of the last one
// shown (the load goes on at full speed); each load shows its first frame.
TEST_F(StartupPace, LoadingScreenShowsAtMostOneFrameAStep)
{
    StartupScreens::BuildLoadingScreen();
    struct Call
    {
        const char* what;
        uint32_t advanceMs; // before the call
        bool newLoad;       // the call starts a load
        bool shown;
    };
    const Call calls[] = {
        {"a load's first frame", 0, true, true},
        {"at once again", 0, false, false},
        {"10 ms on", 10, false, false},
        {"a step after the last shown", 6, false, true},
        {"after a long object", 40, false, true},
        {"1 ms on", 1, false, false},
        {"a new load within the step", 1, true, true},
    };
    for (const Call& call : calls)
    {
        FakeClock::Advance(call.advanceMs);
        if (call.newLoad)
            StartupScreens::SetLoadingLayer(true);
        const size_t before = swapTimes.size();
        const float progress = GameStateManager::loadingProgress;
        StartupScreens::DrawLoadingFrame(0);
        EXPECT_EQ(swapTimes.size() - before, call.shown ? 1u : 0u) << call.what;
        EXPECT_FLOAT_EQ(GameStateManager::loadingProgress - progress, 0.1f) << call.what << ": every call counts";
    }
    EXPECT_EQ(FakeClock::TotalDelay(), 0u) << "a load never sleeps";
}

// SIGTERM or SIGINT only raises a flag; the splash sees it at its next step, wherever
// it is, and ends; no loading frame is shown after it.
TEST_F(StartupPace, AStopSignalEndsTheSplashAtItsNextStep)
{
    struct Case
    {
        const char* where;
        int signal;
        size_t atSwap;
    };
    const Case cases[] = {
        {"first logo", SIGTERM, 1},
        {"second logo", SIGINT, 300},
        {"press-start picture", SIGTERM, LogoFrames + 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        GameStateManager::Shutdown();
        struct sigaction before = {};
        sigaction(c.signal, nullptr, &before);
        System::CatchStopSignals();
        InputManager::quit = false;
        swapTimes.clear();
        signalToRaise = c.signal;
        raiseAtSwap = c.atSwap;

        StartupScreens::RunSplashScreen(); // no Space ever comes

        EXPECT_EQ(swapTimes.size(), c.atSwap) << "not one frame after the signal";
        EXPECT_TRUE(InputManager::quit);
        EXPECT_TRUE(InputManager::inputLocked);

        StartupScreens::BuildLoadingScreen();
        StartupScreens::SetLoadingLayer(true);
        StartupScreens::DrawLoadingFrame(0);
        EXPECT_EQ(swapTimes.size(), c.atSwap) << "no loading frame once the game is closing";

        System::ReleaseStopSignals();
        System::ClearStopSignal();
        struct sigaction after = {};
        sigaction(c.signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handler before is back";
    }
}
