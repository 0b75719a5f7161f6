#pragma once
// Keys as the editor reads them: pressed this frame (repeats included) or held.
#include "Engine/Core/InputManager.h"
#include "Engine/Editor/EditorGui.h"

namespace EditorKeys
{
    inline bool Held(SDL_Scancode key)
    {
        return InputManager::keyboardState && InputManager::keyboardState[key];
    }
    inline bool Pressed(SDL_Scancode key) { return InputManager::keyPressed[key]; }
    inline bool Ctrl() { return Held(SDL_SCANCODE_LCTRL) || Held(SDL_SCANCODE_RCTRL); }
    inline bool Shift() { return Held(SDL_SCANCODE_LSHIFT) || Held(SDL_SCANCODE_RSHIFT); }
    inline bool Alt() { return Held(SDL_SCANCODE_LALT) || Held(SDL_SCANCODE_RALT); }
    // The editor's keys act only while input is unlocked and no GUI field or widget
    // has the keyboard (typing a name must not delete the object).
    inline bool KeysFree() { return !InputManager::inputLocked && !EditorGui::WantsKeyboard(); }
}
