#include "Engine/Core/Application.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Editor/Editor.h"

namespace
{
    constexpr int ScancodeLeftCtrl = 224;
    constexpr int ScancodeRightCtrl = 228;
    constexpr int ScancodeF5 = 62;
}

void Application::ToggleEditor()
{
    const Uint8* keys = InputManager::keyboardState;
    const bool ctrl = keys && (keys[ScancodeLeftCtrl] || keys[ScancodeRightCtrl]);
    if (!InputManager::inputLocked && ctrl && InputManager::keyPressed[ScancodeF5])
    {
        editorMode = !editorMode;
        if (editorMode)
            Editor::Reset();
    }
    if (editorMode)
        Editor::Update();
}

void Application::UpdateTransitions()
{
}
