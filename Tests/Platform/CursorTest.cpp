// The system pointer through SDL: nothing without a video system, and under the
// virtual display a position that is set is the one read back.
#include "Platform/System/Cursor.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

TEST(Cursor, WithoutAVideoSystemThereIsNoPointer)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    int x = -7, y = -7;
    EXPECT_FALSE(System::GetCursorPosition(x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
    System::SetCursorPosition(10, 10);
    System::ShowCursor(false);
    EXPECT_FALSE(System::IsCursorShown());
}

TEST(Cursor, APositionSetIsReadBackAndTheCursorHides)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no display: " << SDL_GetError();
    // Only a desktop with a shared pointer (X11, as under the virtual display) has one
    // to read back; headless drivers keep none.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11")
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no desktop pointer with the " << (driver ? driver : "no") << " video driver";
    }
    System::SetCursorPosition(123, 45);
    int x = 0, y = 0;
    ASSERT_TRUE(System::GetCursorPosition(x, y));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);

    System::ShowCursor(false);
    EXPECT_FALSE(System::IsCursorShown());
    System::ShowCursor(true);
    EXPECT_TRUE(System::IsCursorShown());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
