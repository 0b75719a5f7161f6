// The real window and loop under a virtual display.
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/DebugRenderer.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Platform/System/StopSignal.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

TEST(WindowedStartup, OpensA1280By720WindowTitledPLIMWithACoreContext)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::window, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_STREQ(SDL_GetWindowTitle(Window::window), "PLIM");
    int profile = 0, major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    // These attributes are read from the current context, so they show what was really created and
    // not just what was requested.
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    EXPECT_GE(major, 3);
}

TEST(WindowedStartup, ClearsToBlackAndEndsOnAQuitEvent)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    game.RunFrames(2);
    // The middle of the 1280 by 720 window; alpha is left out of the sum.
    const Rgba centre = game.Pixel(640, 360);
    EXPECT_EQ(centre.r + centre.g + centre.b, 0);
    // Checked before quitting, so the false below can only come from the frame that handles the
    // event.
    EXPECT_TRUE(Application::running);
    game.Quit();
    game.RunFrames(1);
    EXPECT_FALSE(Application::running);
}

TEST(WindowedStartup, AltF4EndsTheRun)
{
    GameHarness game("", false);
    game.RunFrames(1);
    // Alt is held before F4 goes down, and both reach the same frame.
    game.HoldKey(SDL_SCANCODE_LALT, true);
    game.PressKey(SDL_SCANCODE_F4);
    game.RunFrames(1);
    EXPECT_FALSE(Application::running);
}

TEST(WindowedStartup, ClosingTheWindowOnThePressStartScreenEndsTheRun)
{
    GameHarness game;
    ASSERT_TRUE(game.HasWindow());
    game.Quit();
    Application::Run(); // the splash ends at once, no level starts, the shutdown runs
    EXPECT_FALSE(Application::running);
    EXPECT_EQ(Window::window, nullptr) << "the shutdown ran";
}

namespace
{
    int shownFrames = 0;
    int loadingFrames = 0;
    bool raiseOnLoadingScreen = false;
    int shownAfterSignal = 0;

    // Raises SIGTERM on the fifth splash frame, or on the first loading frame.
    void RaiseStopSignal()
    {
        if (System::StopSignalled())
        {
            ++shownAfterSignal;
            return;
        }
        ++shownFrames;
        const bool loading = !GameStateManager::loadingScreenObjects.empty();
        loadingFrames += loading;
        if (raiseOnLoadingScreen ? loading : shownFrames == 5)
            std::raise(SIGTERM);
    }
}

TEST(WindowedStartup, SigtermOnTheSplashOrTheLoadingScreenClosesTheGameThroughItsShutdown)
{
    for (bool onLoadingScreen : {false, true})
    {
        SCOPED_TRACE(onLoadingScreen ? "loading screen" : "splash");
        GameHarness game;
        ASSERT_TRUE(game.HasWindow());
        struct sigaction before = {};
        sigaction(SIGTERM, nullptr, &before);
        shownFrames = loadingFrames = shownAfterSignal = 0;
        raiseOnLoadingScreen = onLoadingScreen;
        if (onLoadingScreen)
            game.PressKey(SDL_SCANCODE_SPACE); // read on the press-start picture
        StartupScreens::afterSwap = &RaiseStopSignal;

        Application::Run();

        StartupScreens::afterSwap = nullptr;
        EXPECT_TRUE(System::StopSignalled());
        EXPECT_EQ(shownAfterSignal, 0) << "no start-up frame after the signal";
        EXPECT_FALSE(Application::running);
        EXPECT_EQ(Window::window, nullptr) << "the shutdown ran";
        EXPECT_EQ(loadingFrames, onLoadingScreen ? 1 : 0) << "a level starts only when the splash was not stopped";
        struct sigaction after = {};
        sigaction(SIGTERM, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handler before is back";
        System::ClearStopSignal();
    }
}

namespace
{
    // Draws one collider-sized outline every step and notes the most lines it saw.
    struct OutlineState : Engine::GameState
    {
        int steps = 0;
        int mostVertices = 0;
        void Update() override
        {
            ++steps;
            if (Engine::DebugRenderer* debug = GraphicsManager::debugRenderer)
            {
                debug->DrawRect({0, 0}, {2, 2}, {0, 1, 0, 1});
                mostVertices = std::max(mostVertices, debug->lineVertexCount);
            }
        }
    };
}

// With the loading camera in the HUD slot only, a level without a camera draws no
// world pass, which is what cleared the lines; they must not pile up.
TEST(WindowedStartup, ALevelWithoutACameraKeepsItsDebugLinesBounded)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    OutlineState state;
    GameStateManager::RegisterState(&state, "NoCamera");
    GameStateManager::currentState = 0;
    StartupScreens::BuildLoadingScreen();
    GameStateManager::LoadLevel("does/not/exist.json");
    ASSERT_EQ(GraphicsManager::worldCamera, nullptr);
    ASSERT_NE(GraphicsManager::hudCamera, nullptr);
    Engine::DebugRenderer* debug = GraphicsManager::debugRenderer;
    ASSERT_NE(debug, nullptr);

    // Frames as long as the most steps a drawn frame catches up, so the most lines.
    const uint32_t longestFrameMs = uint32_t(FrameTimer::MaxStepsPerPass * FrameTimer::msPerFrame);
    while (state.steps < 10000)
    {
        game.RunFrames(1, longestFrameMs);
        ASSERT_EQ(debug->lineVertexCount, 0) << "after step " << state.steps;
    }
    // Each step draws the level's outlines (at most 8 line vertices here).
    EXPECT_LE(state.mostVertices, FrameTimer::MaxStepsPerPass * 8) << "one frame's steps at most";
    EXPECT_EQ(debugLineVertexCount, 0);
}
