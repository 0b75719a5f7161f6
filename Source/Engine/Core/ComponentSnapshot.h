#pragma once
#include "Engine/Core/GameObject.h"

#include <vector>

namespace Engine
{
    // Walks over an object's components run over a snapshot of the pointers: a
    // component may add or remove siblings while it runs. The snapshots share one
    // buffer that keeps its size between frames; a walk started inside another (a
    // component updating another object, a handler raising an event) stacks on top and
    // gives its part back when it ends. Check GameObject::StillHolds before using one.
    class ComponentSnapshot
    {
    public:
        explicit ComponentSnapshot(const ComponentMap& components) : base(Buffer().size()), count(components.size())
        {
            for (const auto& entry : components)
                Buffer().push_back(entry.second);
        }
        ~ComponentSnapshot() { Buffer().resize(base); }
        ComponentSnapshot(const ComponentSnapshot&) = delete;
        ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

        size_t Size() const { return count; }
        Component* operator[](size_t i) const { return Buffer()[base + i]; }

    private:
        static std::vector<Component*>& Buffer()
        {
            static std::vector<Component*> buffer;
            return buffer;
        }
        size_t base;
        size_t count;
    };
}
