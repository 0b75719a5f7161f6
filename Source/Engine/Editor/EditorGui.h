#pragma once
#include <SDL2/SDL.h>

// The editor's immediate-mode GUI context and its SDL / OpenGL 3 back ends.
namespace EditorGui
{
    bool Initialize(SDL_Window* window, SDL_GLContext context);
    // Where the GUI keeps its window places: "imgui.ini" in the working directory, the
    // GUI library's own default. Null keeps none (tests, which run side by side).
    extern const char* settingsFile;
    void ProcessEvent(const SDL_Event& event);
    // Starts a GUI frame. The pointer and buttons come from the game's own input (the
    // same events the tools read), so the GUI and the tools agree on where the mouse is.
    void NewFrame(int mouseX, int mouseY, const bool buttonsHeld[3]);
    void Render();
    void Shutdown();
    bool Ready();
    // True between NewFrame and Render: GUI calls are allowed.
    bool InFrame();
    // True while a GUI text field or widget has the keyboard or the mouse.
    bool WantsKeyboard();
    bool WantsMouse();
    // The pointer is over a GUI window, an item is hovered or active, or a drag and
    // drop or a popup (an open menu) is in progress. False without a GUI frame.
    bool Busy();
    // Pixels since the button went down, zero until the GUI's drag threshold is passed.
    void DragDelta(int button, float& dx, float& dy);
}
