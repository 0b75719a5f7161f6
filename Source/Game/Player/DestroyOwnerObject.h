#pragma once

namespace Engine
{
    class Component;
}

// The one way a shot removes its own object: out of the live list, into the
// pending-destroy list (shut down at the end of the frame), objects-changed mark set.
// A second call in the same frame queues nothing twice.
void DestroyOwnerObject(Engine::Component* component);
