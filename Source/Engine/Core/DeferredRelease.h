#pragma once

namespace Engine
{
    class Component;

    // Components are shut down at once but freed only here, at the end of the frame
    // or at exit, so code that is still running on them never touches freed memory.
    void ReleaseLater(Component* component);
    void ReleaseDeferred();
}
