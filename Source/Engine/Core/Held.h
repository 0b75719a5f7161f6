#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <cstddef>
#include <set>
#include <string>

namespace Engine
{
    // Type names handles keep, each once: a handle stays small.
    inline const std::string* InternTypeName(const std::string& name)
    {
        static std::set<std::string> names;
        return &*names.insert(name).first;
    }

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
            // The list has not changed since the last look: the common case, nearly as
            // cheap as the plain pointer it replaces.
            if (seen == owner->changes)
                return typed;
            return Check();
        }
        operator T*() const { return Get(); }
        T* operator->() const { return Get(); }

        // Forgets the component for good (no finding it again).
        void Reset()
        {
            owner = nullptr;
            held = nullptr;
            typed = nullptr;
            key = nullptr;
            slot = 0;
            seen = 0;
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
                    key = InternTypeName(list[i].first);
                    slot = unsigned(i);
                    seen = by->changes;
                    // Made here, where T is complete; Get may be used where it is not.
                    cast = [](Component* c) -> T* { return dynamic_cast<T*>(c); };
                    return;
                }
            // Not (or no longer) in its object's list: nothing safe to keep.
            typed = nullptr;
            held = nullptr;
        }

        // After a change: still at its place (a freed one's address reused by a new
        // component under another name does not count), else looked for by its name.
        // Kept out of line so that Get stays small enough to inline everywhere.
        [[gnu::noinline]] T* Check() const
        {
            const ComponentMap& list = owner->components;
            seen = owner->changes;
            typed = nullptr;
            // Cast again: the address may be a new component's, made by another creator.
            if (held && slot < list.size() && list[slot].second == held && list[slot].first == *key)
                return typed = cast(held);
            held = nullptr;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].first == *key)
                {
                    typed = cast(list[i].second);
                    if (typed)
                    {
                        held = list[i].second;
                        slot = unsigned(i);
                    }
                    break;
                }
            return typed;
        }

        GameObject* owner = nullptr;
        mutable T* typed = nullptr;
        mutable unsigned seen = 0;
        mutable unsigned slot = 0;
        mutable Component* held = nullptr;
        const std::string* key = nullptr;
        T* (*cast)(Component*) = nullptr;
    };
}
