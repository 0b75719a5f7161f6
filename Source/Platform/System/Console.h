#pragma once

namespace System
{
    // The game starts without a console window; a terminal here has none to hide.
    inline void HideConsoleWindow() {}
}
