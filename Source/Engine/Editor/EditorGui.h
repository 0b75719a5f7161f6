#pragma once
#include <SDL2/SDL.h>

#include <cstddef>

// The editor's immediate-mode GUI context and its SDL / OpenGL 3 back ends.
//
// The GUI runs one frame per drawn frame, however many game steps that frame held.
// Input reaches it only between its frames: events are queued as they arrive (in any
// step) and handed over in order at the start of the next GUI frame, so nothing the
// GUI reads changes while a frame is being built. The tools, which run in the steps,
// read what the GUI reported at the end of its last frame.
namespace EditorGui
{
    bool Initialize(SDL_Window* window, SDL_GLContext context);
    // Where the GUI keeps its window places: "imgui.ini" in the working directory, the
    // GUI library's own default. Null keeps none (tests, which run side by side).
    extern const char* settingsFile;
    // Queues an event for the next GUI frame.
    void ProcessEvent(const SDL_Event& event);
    // Events waiting for a GUI frame.
    size_t QueuedEvents();
    // The editor comes back on: what was typed while it was off is not for its fields.
    // Held keys are still followed, and the last frame's report is forgotten.
    void Resume();
    // Once per game step: the pointer and the buttons as the game saw them (pressed this
    // step, and held after it with this step's press included). Drags and the pointer-over-a-window test follow these.
    void FollowPointer(int mouseX, int mouseY, const bool pressed[3], const bool held[3]);
    // Starts the GUI frame: the queued input goes in first. The pointer and buttons come
    // from the game's own input (the same events the tools read), so the GUI and the
    // tools agree on where the mouse is.
    void NewFrame(int mouseX, int mouseY, const bool buttonsDown[3]);
    void Render();
    void Shutdown();
    bool Ready();
    // True between NewFrame and Render: GUI calls are allowed.
    bool InFrame();
    // GUI frames begun since start-up.
    int FramesBuilt();
    // True while a GUI text field or widget has the keyboard.
    bool WantsKeyboard();
    // The pointer is over a GUI window, an item is hovered or active, or a drag and
    // drop or a popup (an open menu) is in progress.
    bool Busy();
    // Pixels since the button went down, zero until the GUI's drag threshold is passed.
    void DragDelta(int button, float& dx, float& dy);
}
