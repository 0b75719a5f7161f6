/*
 * Brings up SDL, one OpenGL 3.3 core window and its context, and later switches fullscreen,
 * presents frames and tears everything down. Create has to succeed before SwapBuffers can show
 * anything; the other calls check the shared window pointer and skip the SDL window work when it
 * is null. Size changes go through the global width and height, which are then passed on to the
 * cameras.
 */
#include "Engine/Core/Window.h"

#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"

#include <cstdio>

int ScreenWidth = 1280;
int ScreenHeight = 720;
const float InitialScreenWidth = 1280.0f;
const float InitialScreenHeight = 720.0f;

int Window::resolutionIndex = 0;
bool Window::fullscreen = false;
SDL_Window* Window::window = nullptr;
SDL_GLContext Window::context = nullptr;

namespace
{
    constexpr Uint32 SubsystemsWanted = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK |
                                        SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
}

bool Window::Create()
{
    // Machines without force feedback still get a window.
    if (SDL_Init(SubsystemsWanted) != 0 && SDL_Init(SubsystemsWanted & ~SDL_INIT_HAPTIC) != 0)
        return false;

    // Set after SDL_Init, which would reset them; Mesa makes a core context only
    // when a version is asked for.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);

    window = SDL_CreateWindow("PLIM", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth, ScreenHeight,
                              SDL_WINDOW_OPENGL);
    if (!window)
    {
        std::printf("ERROR WINDOW IF YOU SEE THAT PROBLEM\n");
        return false;
    }
    // Creating the context also makes it current, which the swap interval call below relies on.
    context = SDL_GL_CreateContext(window);
    if (!context)
    {
        std::printf("ERROR WINDOW IF YOU SEE THAT PROBLEM\n");
        // Cleared along with the window, so later calls see null and not a destroyed handle.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    // A refused swap interval is only a warning; the graphics manager is told which way it went.
    const bool vsyncAccepted = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsyncAccepted)
        std::printf("Warning: Unable to set VSync! SDL Error: %s\n", SDL_GetError());
    GraphicsManager::vsync = vsyncAccepted;
    return true;
}

void Window::SetFullscreen(bool on)
{
    if (on)
    {
        // Fullscreen is not entered at 960 x 540: index 2 is first raised to 1280 x 720, even when
        // no window exists.
        if (resolutionIndex == 2)
        {
            resolutionIndex = 1;
            ScreenWidth = 1280;
            ScreenHeight = 720;
            if (window)
                SDL_SetWindowSize(window, ScreenWidth, ScreenHeight);
        }
        if (window)
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    }
    else if (window)
    {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    for (Engine::Camera* camera : {GraphicsManager::worldCamera, GraphicsManager::hudCamera})
        if (camera)
            camera->SetViewport(ScreenWidth, ScreenHeight);
}

void Window::SwapBuffers()
{
    if (window)
        SDL_GL_SwapWindow(window);
    else
        std::printf("You dont have a Window... \n");
}

void Window::Destroy()
{
    // The context goes before the window it was made for.
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
}
