/*
 * Queues released components and deletes them in batches when ReleaseDeferred runs. A null is
 * ignored, and releases made by a destructor go into the next batch of the same call.
 */
#include "Engine/Core/DeferredRelease.h"

#include "Engine/Core/Component.h"

#include <vector>

namespace Engine
{
    namespace
    {
        std::vector<Component*>& Released()
        {
            static std::vector<Component*> released;
            return released;
        }
    }

    void ReleaseLater(Component* component)
    {
        if (component)
            Released().push_back(component);
    }

    void ReleaseDeferred()
    {
        // A destructor may release more; take the list before deleting.
        while (!Released().empty())
        {
            std::vector<Component*> batch;
            batch.swap(Released());
            for (Component* c : batch)
                delete c;
        }
    }
}
