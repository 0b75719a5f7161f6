#pragma once

// The level editor shown over the frozen level.
class Editor
{
public:
    // The GUI context with the dark style and its SDL / OpenGL 3 back ends.
    static void Initialize();
    // Builds this frame's editor windows (editor mode only).
    static void Update();
    // Called when the editor is switched on: empty selection, clipboard and lists.
    static void Reset();
    static void Shutdown();
};
