/*
 * Reads, moves, shows and hides the desktop pointer through SDL, each call first checking that the
 * video subsystem is running.
 */
#include "Platform/System/Cursor.h"

#include <SDL2/SDL.h>

namespace System
{
    namespace
    {
        bool HaveVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
    }

    bool GetCursorPosition(int& x, int& y)
    {
        if (!HaveVideo())
            return false;
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        x = gx;
        y = gy;
        return true;
    }

    void SetCursorPosition(int x, int y)
    {
        if (!HaveVideo())
            return;
        if (SDL_WarpMouseGlobal(x, y) == 0)
            return;
        // Some window systems refuse a global warp; a warp inside the focused window
        // reaches the same desktop point.
        SDL_Window* window = SDL_GetMouseFocus();
        // With no window under the pointer, the one holding keyboard focus gives the reference
        // point.
        if (!window)
            window = SDL_GetKeyboardFocus();
        if (!window)
            return;
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window, &wx, &wy);
        // Turns the desktop point into a window one: x 500 with the window at 200 becomes 300.
        SDL_WarpMouseInWindow(window, x - wx, y - wy);
    }

    void ShowCursor(bool visible)
    {
        if (HaveVideo())
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }

    bool IsCursorShown()
    {
        // SDL_QUERY asks for the current state without changing it.
        return HaveVideo() && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    }
}
