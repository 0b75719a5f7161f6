#pragma once
#include "Engine/Core/FBase.h"

namespace Engine
{
    class GameObject;

    // A piece of behaviour or data held by one game object. Made only by the
    // ObjectFactory under its type name.
    class Component : public FBase
    {
    public:
        virtual void SetActive(bool on) { active = on; }
        // Runs instead of Update while the game is paused.
        virtual void PausedUpdate() {}
        // The editor's widgets for this component's settings.
        virtual void Inspect() {}
        // Called by the editor before it edits the component.
        virtual void RecordUndo() {}

        bool IsActive() const { return active; }
        GameObject* GetOwner() const { return owner; }
        void SetOwner(GameObject* object) { owner = object; }

        GameObject* owner = nullptr;
        bool active = true;
        // Added by the game's code to an object read from a file (a level state, a
        // sibling's Initialize), not by the level's author: the next load makes it
        // again, so a level save leaves it out.
        bool transient = false;
    };
}
