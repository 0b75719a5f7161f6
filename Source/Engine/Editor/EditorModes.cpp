// The editor's work in the level view: tool modes, picking, the transform tools, the
// camera, overlap cycling and the keyboard shortcuts.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Editor/EditorKeys.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Editor/EditorView.h"
#include "Engine/Editor/UndoRedo.h"

#include <imgui.h>

using Engine::GameObject;
using namespace EditorKeys;

namespace
{
    // A drag belongs to a tool only when the tool saw its press (not a press on a
    // window that then strayed into the level).
    bool leftDragOwned = false;
    // The same rule for the right button, which only the legacy tool drags with.
    bool rightDragOwned = false;
    // Set by a middle press seen while input is unlocked and cleared on release. Without it, a
    // press missed under the lock would pan from an old panStart.
    bool panning = false;

    constexpr int LeftButton = InputManager::Left;
    constexpr int RightButton = InputManager::Right;
    constexpr int MiddleButton = InputManager::Middle;

    // ImGui measures from the press, so this is the whole movement so far, not this frame's share.
    // The tools therefore combine it with values stored at the press and not with the object's
    // present ones, which would add the same movement again each frame.
    glm::vec2 Drag(int button)
    {
        float dx = 0.0f, dy = 0.0f;
        EditorGui::DragDelta(button, dx, dy);
        return EditorView::DragInWorld(glm::vec2(dx, dy));
    }

    // Called at the press, before the drag changes anything, so the recorded state is the one the
    // drag starts from. Selected objects without a transform are passed over.
    void RecordSelectionUndo()
    {
        for (GameObject* object : Editor::selection)
            if (object->transform)
            {
                object->transform->RecordUndo();
                // The tools move what the author sees: it is saved where it is left.
                object->TakeAsAuthored("ATransformComp");
            }
    }

    // The primary object's world scale and rotation at a press, when one object at most
    // is selected.
    void TakePressValues(glm::vec2& scale, float& rotation)
    {
        GameObject* primary = Editor::selectedObject;
        // In these cases the caller's stored values are left as they were.
        if (Editor::selection.size() > 1 || !primary || !primary->transform)
            return;
        scale = glm::vec2(primary->transform->worldScale);
        rotation = primary->transform->worldRotation.z;
    }
}

void Editor::UpdateModes()
{
    if (KeysFree())
    {
        // Tested in this order: a later key wins.
        if (Pressed(SDL_SCANCODE_F1))
        {
            SetTool(Tool::Select);
            showModes = true;
        }
        if (Pressed(SDL_SCANCODE_F2))
        {
            SetTool(Tool::Move);
            showModes = true;
        }
        if (Pressed(SDL_SCANCODE_F3))
        {
            SetTool(Tool::Rotate);
            showModes = true;
        }
        if (Pressed(SDL_SCANCODE_F4))
        {
            SetTool(Tool::Scale);
            showModes = true;
        }
        if (Pressed(SDL_SCANCODE_F8))
            SetTool(Tool::Legacy);
    }

    if (selectionMode)
        UpdateSelection();
    else if (transformMode)
        UpdateTransformModes();
    else if (legacyMode)
        UpdateLegacyMode();
}

void Editor::DrawModesWindow()
{
    if (!showModes || !EditorGui::InFrame())
        return;
    ImGui::SetNextWindowPos(ImVec2(float(ScreenWidth) - 480.0f, float(ScreenHeight) - 150.0f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Modes", &showModes))
    {
        ImGui::TextUnformatted("The Mode is: ");
        ImGui::SameLine();
        if (selectionMode)
            ImGui::TextUnformatted("SELECTION MODE");
        else if (transformMode && moveMode)
            ImGui::TextUnformatted("MOVEMENT MODE");
        else if (transformMode && rotateMode)
            ImGui::TextUnformatted("ROTATE MODE");
        else if (transformMode && scaleMode)
            ImGui::TextUnformatted("SCALE MODE");
        else
            ImGui::NewLine();
        ImGui::Text("There are %i objects selected;", int(selection.size()));
        if (ImGui::Button("Selection Mode"))
            SetTool(Tool::Select);
        ImGui::SameLine();
        if (ImGui::Button("Movement Mode"))
            SetTool(Tool::Move);
        ImGui::SameLine();
        if (ImGui::Button("Rotate Mode"))
            SetTool(Tool::Rotate);
        ImGui::SameLine();
        if (ImGui::Button("Scale Mode"))
            SetTool(Tool::Scale);
    }
    ImGui::End();
}

void Editor::UpdateSelection()
{
    if (InputManager::inputLocked || EditorGui::Busy() || !InputManager::mousePressed[LeftButton])
        return;
    PickAt(EditorView::PointerInWorld(), Ctrl());
}

// A press stores the undo state and the starting scale and rotation; each later frame with the
// button down applies the whole drag to those starting values. Moving is the exception: it takes
// the pointer's world position and not the drag.
void Editor::UpdateTransformModes()
{
    // Done before the early return, so a release over the GUI or while input is locked still ends
    // the drag. Otherwise a later press that began on a GUI window could carry on as if this tool
    // owned it.
    if (!buttonHeld[LeftButton])
        leftDragOwned = false;
    if (InputManager::inputLocked || EditorGui::Busy())
        return;
    if (InputManager::mousePressed[LeftButton])
    {
        RecordSelectionUndo();
        TakePressValues(pressScale, pressRotation);
        leftDragOwned = true;
    }
    if (!buttonHeld[LeftButton] || !leftDragOwned)
        return;

    const bool ctrl = Ctrl(), shift = Shift(), alt = Alt();
    // Held modifiers override the chosen mode, and scaling is tested before rotation. In movement
    // mode Ctrl scales, Ctrl+Shift scales with the last argument true, and Alt rotates, while
    // Ctrl+Alt still scales. Shift alone matters only in scale mode, where it has the effect of
    // Ctrl+Shift.
    if ((ctrl && shift) || (shift && scaleMode))
        ScalePrimary(pressScale, Drag(LeftButton), true);
    else if (ctrl || scaleMode)
        ScalePrimary(pressScale, Drag(LeftButton), false);
    else if (alt || rotateMode)
        RotatePrimary(pressRotation, Drag(LeftButton).x);
    else if (moveMode)
        MoveSelection(EditorView::PointerInWorld());
}

// Works on the right button alone: with Alt down at the press it starts a transform, without Alt
// it picks. It keeps its own press values, apart from those of the transform modes.
void Editor::UpdateLegacyMode()
{
    // Cleared ahead of the early return for the same reason as the left button's flag.
    if (!buttonHeld[RightButton])
        rightDragOwned = false;
    if (InputManager::inputLocked || EditorGui::Busy())
        return;
    const bool ctrl = Ctrl(), shift = Shift(), alt = Alt();
    if (InputManager::mousePressed[RightButton] && alt)
    {
        RecordSelectionUndo();
        TakePressValues(legacyPressScale, legacyPressRotation);
        rightDragOwned = true;
    }
    // Alt is needed all through the drag, but letting go of it does not end ownership. Pressing
    // Alt again before the button is released resumes with the full distance from the press. A
    // press made without Alt never becomes a drag, even if Alt follows.
    if (buttonHeld[RightButton] && alt && rightDragOwned)
    {
        // The modifiers differ from the transform modes: here Shift scales and Ctrl rotates, while
        // both together scale with the last argument true. Alt alone moves.
        if (shift && ctrl)
            ScalePrimary(legacyPressScale, Drag(RightButton), true);
        else if (shift)
            ScalePrimary(legacyPressScale, Drag(RightButton), false);
        else if (ctrl)
            RotatePrimary(legacyPressRotation, Drag(RightButton).x);
        else
            MoveSelection(EditorView::PointerInWorld());
    }
    if (InputManager::mousePressed[RightButton] && !alt)
        PickAt(EditorView::PointerInWorld(), ctrl);
}

void Editor::UpdateCameraControl()
{
    // The same keypad keys step through overlapping candidates, so zooming is off while cycling is
    // set.
    if (!cycling && KeysFree() && !EditorGui::Busy())
    {
        if (float* scale = EditorView::CameraScale())
        {
            const float step = EditorTools::ZoomStep(Ctrl() || Held(SDL_SCANCODE_KP_ENTER));
            // Held, not Pressed, so the scale changes on every frame the key is down. With both
            // keys down, minus wins.
            if (Held(SDL_SCANCODE_KP_MINUS))
                EditorTools::Zoom(*scale, -step);
            else if (Held(SDL_SCANCODE_KP_PLUS))
                EditorTools::Zoom(*scale, step);
        }
    }

    // Panning works over the GUI as well.
    if (!buttonHeld[MiddleButton])
        panning = false;
    // Tested after the flag is cleared, so a release during the lock still ends the pan.
    if (InputManager::inputLocked)
        return;
    if (InputManager::mousePressed[MiddleButton])
    {
        // Stored in world units, as the point the pointer has grabbed; it stays fixed for the
        // whole pan.
        panStart = EditorView::PointerInWorld();
        panning = true;
    }
    if (!buttonHeld[MiddleButton] || !panning)
        return;
    Engine::ATransformComp* camera = EditorView::CameraTransform(EditorView::CurrentCamera());
    if (!camera)
        return;
    // PointerInWorld includes the camera's position, so each move also shifts the pointer's world
    // position back onto panStart. A pointer at rest then gives a zero difference, and the camera
    // stops instead of drifting on.
    const glm::vec2 target =
        EditorTools::PanPosition(glm::vec2(camera->worldPosition), panStart, EditorView::PointerInWorld());
    // The depth is passed through unchanged, as panning is a movement in x and y.
    camera->SetWorldPosition(target.x, target.y, camera->worldPosition.z);
}

// Lets the user choose among several objects under one click: keypad minus and plus step through
// the list, the middle button or keypad Enter ends it. Fewer than two candidates leave nothing to
// choose, so it returns before setting the flag that blocks zooming.
void Editor::UpdateOverlapCycling()
{
    if (clickCandidates.size() < 2)
        return;
    cycling = true;
    // The list may have changed since the index was last used, so an index outside it starts again
    // at the first candidate.
    if (candidateIndex < 0 || candidateIndex >= int(clickCandidates.size()))
        candidateIndex = 0;
    // Applied every frame and ahead of the key test, so the current candidate stays marked while a
    // text field has the keyboard.
    Tint(clickCandidates[candidateIndex], CandidateTint[0], CandidateTint[1], CandidateTint[2]);
    if (!KeysFree())
        return;
    if (Pressed(SDL_SCANCODE_KP_MINUS))
        CycleNext();
    else if (Pressed(SDL_SCANCODE_KP_PLUS))
        CyclePrevious();
    if (InputManager::mousePressed[MiddleButton] || Pressed(SDL_SCANCODE_KP_ENTER))
        EndCycling();
}

void Editor::Paste()
{
    if (KeysFree() && Ctrl() && Pressed(SDL_SCANCODE_V))
        PasteClipboard();
}

// The size of the selection picks the source: with one object or none the clone file is
// instantiated and selected, with two or more each object in copyClipboard is cloned and the
// clones become the selection.
void Editor::PasteClipboard()
{
    if (selection.size() <= 1)
    {
        Select(GameStateManager::InstantiateCloneFile());
        return;
    }
    // The tint has to come off while the list still names these objects; after the clear nothing
    // here could reach them.
    for (GameObject* object : selection)
        Untint(object);
    selection.clear();
    // Looping over a copy keeps the iteration valid even if cloning were to change the clipboard.
    const std::vector<GameObject*> sources = copyClipboard;
    for (GameObject* source : sources)
        selection.push_back(WithOwnColours([&] { return GameStateManager::CloneObject(source, true); }));
}

// The order matters. Delete runs ahead of the tools, so they work on what is left. Camera control
// runs before overlap cycling, so it tests the cycling flag as it stood before this frame's
// cycling step, and a key that ends the cycling is not taken for zooming as well.
void Editor::RunShortcuts()
{
    // The Delete key stands for "Remove Selected Object" while that window is shown.
    if (showObjectManager && KeysFree() && Pressed(SDL_SCANCODE_DELETE))
        RemoveSelectedObject();

    UpdateModes();
    UpdateCameraControl();
    UpdateOverlapCycling();
    if (KeysFree() && Ctrl() && Pressed(SDL_SCANCODE_Z))
        UndoLastAction();
    if (KeysFree() && Ctrl() && Pressed(SDL_SCANCODE_Y))
        RedoLastAction();
    if (KeysFree() && Ctrl() && Pressed(SDL_SCANCODE_C))
        Copy();
    Paste();
    if (KeysFree() && Ctrl() && Pressed(SDL_SCANCODE_S))
        SaveLevel("default");
    // Held, so the resolution is applied again on each frame the key is down. If F10 is down too,
    // its call comes later and its size stands.
    if (KeysFree() && Held(SDL_SCANCODE_F11))
        EditorView::ApplyResolution(1920, 1080, 0);
    if (KeysFree() && Held(SDL_SCANCODE_F10))
        EditorView::ApplyResolution(1280, 720, 1);
}
