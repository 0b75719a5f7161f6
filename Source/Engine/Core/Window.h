#pragma once
#include <SDL2/SDL.h>

// The window size in pixels that the renderer, cameras and menus read.
extern int ScreenWidth;
extern int ScreenHeight;
// The start size, kept as floats.
extern const float InitialScreenWidth;
extern const float InitialScreenHeight;

// The one SDL window and its OpenGL context.
class Window
{
public:
    // False when the window or the GL context could not be made.
    static bool Create();
    static void SetFullscreen(bool on);
    static void Destroy();
    static void SwapBuffers();

    // 0 = 1920 x 1080, 1 = 1280 x 720, 2 = 960 x 540
    static int resolutionIndex;
    static bool fullscreen;
    static SDL_Window* window;
    static SDL_GLContext context;
};
