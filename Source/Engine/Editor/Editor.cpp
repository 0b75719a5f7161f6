#include "Engine/Editor/Editor.h"

#include "Engine/Core/Window.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Editor/UndoRedo.h"

void Editor::Initialize()
{
    EditorGui::Initialize(Window::window, Window::context);
}

void Editor::Update()
{
    EditorGui::NewFrame();
}

void Editor::Reset()
{
    ClearUndoStack();
    ClearRedoStack();
}

void Editor::Shutdown()
{
    EditorGui::Shutdown();
}
