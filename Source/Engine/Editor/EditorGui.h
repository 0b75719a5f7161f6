#pragma once
#include <SDL2/SDL.h>

// The editor's immediate-mode GUI context and its SDL / OpenGL 3 back ends.
namespace EditorGui
{
    bool Initialize(SDL_Window* window, SDL_GLContext context);
    void ProcessEvent(const SDL_Event& event);
    void NewFrame();
    void Render();
    void Shutdown();
    bool Ready();
    // True while a GUI text field or widget has the keyboard or the mouse.
    bool WantsKeyboard();
    bool WantsMouse();
}
