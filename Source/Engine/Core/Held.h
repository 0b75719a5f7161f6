#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <cstddef>
#include <string>

namespace Engine
{
    // A component of an object as a sibling, another object's component or a state
    // keeps it. It answers none as soon as the object no longer holds the component
    // (taken out in the editor, the object shut down), so nobody reaches a freed one;
    // a component added back under the same type name is found again. Object records
    // live until exit, so asking the owner is always safe. A component without an
    // owner is kept as a plain pointer: nothing can take it out of an object.
    template <typename T>
    class Held
    {
    public:
        Held() = default;
        Held(std::nullptr_t) {}
        Held(T* component) { Bind(component); }
        Held& operator=(T* component)
        {
            Bind(component);
            return *this;
        }
        Held& operator=(std::nullptr_t)
        {
            Reset();
            return *this;
        }

        T* Get() const
        {
            if (!owner)
                return typed;
            const ComponentMap& list = owner->components;
            if (slot < list.size() && list[slot].second == held && held && list[slot].first == key)
                return typed;
            return Refind();
        }
        operator T*() const { return Get(); }
        T* operator->() const { return Get(); }

        // Forgets the component for good (no finding it again).
        void Reset()
        {
            owner = nullptr;
            held = nullptr;
            typed = nullptr;
            key.clear();
            slot = 0;
            cast = nullptr;
        }

    private:
        void Bind(T* component)
        {
            Reset();
            if (!component)
                return;
            typed = component;
            held = component;
            GameObject* by = component->GetOwner();
            if (!by)
                return;
            const ComponentMap& list = by->components;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].second == held)
                {
                    owner = by;
                    key = list[i].first;
                    // Made here, where T is complete; Get may be used where it is not.
                    cast = [](Component* c) -> T* { return dynamic_cast<T*>(c); };
                    slot = i;
                    return;
                }
            // Not (or no longer) in its object's list: nothing safe to keep.
            typed = nullptr;
            held = nullptr;
        }

        T* Refind() const
        {
            held = nullptr;
            typed = nullptr;
            const ComponentMap& list = owner->components;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].first == key)
                {
                    typed = cast(list[i].second);
                    if (typed)
                    {
                        held = list[i].second;
                        slot = i;
                    }
                    break;
                }
            return typed;
        }

        GameObject* owner = nullptr;
        std::string key;
        mutable Component* held = nullptr;
        mutable T* typed = nullptr;
        mutable size_t slot = 0;
        T* (*cast)(Component*) = nullptr;
    };
}
