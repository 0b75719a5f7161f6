// The real window and loop under a virtual display.
#include "Engine/Core/Application.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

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
    // Queued before the loop starts, because Run returns only when the game ends and the test
    // could not step in later.
    game.Quit();
    Application::Run(); // the splash, the first level, one frame, then the shutdown
    EXPECT_FALSE(Application::running);
}
