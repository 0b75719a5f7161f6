#pragma once

// The system mouse pointer, in desktop pixels (the whole screen, not the window).
// Without a video system there is no pointer: reads fail and writes do nothing.
namespace System
{
    // False (and x, y untouched) when there is no pointer to read.
    bool GetCursorPosition(int& x, int& y);
    void SetCursorPosition(int x, int y);
    void ShowCursor(bool visible);
    bool IsCursorShown();
}
