#include "Engine/Editor/Editor.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Editor/EditorView.h"
#include "Engine/Editor/UndoRedo.h"

#include <algorithm>
#include <cstdio>

using Engine::GameObject;

float Editor::inGameCameraSize = 65.0f;
bool Editor::selectionMode = true;
bool Editor::legacyMode = false;
bool Editor::transformMode = false;
bool Editor::moveMode = false;
bool Editor::rotateMode = false;
bool Editor::scaleMode = false;
std::vector<GameObject*> Editor::selection;
bool Editor::showObjectManager = true;
bool Editor::showDebugRects = true;
bool Editor::showModes = true;
GameObject* Editor::selectedObject = nullptr;
std::string Editor::nameBuffer;
std::vector<GameObject*> Editor::clickCandidates;
int Editor::candidateIndex = 0;
bool Editor::cycling = false;
std::vector<GameObject*> Editor::copyClipboard;
float Editor::snapOffset = 1.0f;
bool Editor::snapEnabled = false;
glm::vec2 Editor::panStart{0.0f};
glm::vec2 Editor::pressScale{1.0f};
float Editor::pressRotation = 0.0f;
glm::vec2 Editor::legacyPressScale{1.0f};
float Editor::legacyPressRotation = 0.0f;
char Editor::nameFilter[Editor::SearchLength] = {};
char Editor::tagFilter[Editor::SearchLength] = {};
char Editor::addFilter[Editor::SearchLength] = {};
char Editor::removeFilter[Editor::SearchLength] = {};
bool Editor::buttonHeld[3] = {};
std::vector<Editor::TintRecord> Editor::tints;
std::vector<Editor::TintRecord> Editor::hiddenTints;
bool Editor::pressedSinceGui[3] = {};
// Index of the state to load at the end of the frame; -1 means none is waiting.
int Editor::pendingLoad = -1;

namespace
{
    constexpr int EditorWidth = 1280;
    constexpr int EditorHeight = 720;
    constexpr int EditorResolutionIndex = 1;
    const char* const SavedMessage = "DIS BEEN SAVED BOI YEET";

    bool Dead(const GameObject* object)
    {
        return !GameStateManager::IsLive(object);
    }

    void EraseDead(std::vector<GameObject*>& list)
    {
        list.erase(std::remove_if(list.begin(), list.end(), Dead), list.end());
    }

    // Alpha is left out, so changing only the transparency of a tinted object does not count as a
    // new colour.
    bool SameRgb(const ColorRGBA& a, const ColorRGBA& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    void SetRgb(ColorRGBA& colour, const ColorRGBA& from)
    {
        colour.r = from.r;
        colour.g = from.g;
        colour.b = from.b;
    }
}

void Editor::Initialize()
{
    // The GUI takes the window and context as they are now, so Window::Create has to come first.
    EditorGui::Initialize(Window::window, Window::context);
    snapOffset = 1.0f;
    showObjectManager = showDebugRects = showModes = true;
    SetTool(Tool::Select);
    snapEnabled = false;
    cycling = false;
    // The editor is laid out for 1280 x 720.
    EditorView::ApplyResolution(EditorWidth, EditorHeight, EditorResolutionIndex);
}

void Editor::Update()
{
    // A load chosen in the menu of the last GUI frame runs before this step's tools.
    if (pendingLoad >= 0)
    {
        const int index = pendingLoad;
        pendingLoad = -1;
        LoadState(index);
    }
    DropDeadObjects();
    // Held buttons follow the edges the input manager saw this step. The tools count a
    // button held through the step of its release.
    for (int i = 0; i < 3; ++i)
    {
        buttonHeld[i] = buttonHeld[i] || InputManager::mousePressed[i];
        pressedSinceGui[i] = pressedSinceGui[i] || InputManager::mousePressed[i];
    }
    EditorGui::FollowPointer(InputManager::mouseX, InputManager::mouseY, InputManager::mousePressed, buttonHeld);

    RunShortcuts();

    for (int i = 0; i < 3; ++i)
        if (InputManager::mouseReleased[i])
            buttonHeld[i] = false;
}

void Editor::BuildGui()
{
    DropDeadObjects();
    // The GUI sees a button up in the frame of its release, and a press and release
    // between two of its frames as down for one frame.
    bool guiDown[3];
    for (int i = 0; i < 3; ++i)
    {
        guiDown[i] = pressedSinceGui[i] || buttonHeld[i];
        pressedSinceGui[i] = false;
    }
    EditorGui::NewFrame(InputManager::mouseX, InputManager::mouseY, guiDown);
    if (!EditorGui::InFrame())
        return;
    DrawMainMenuBar();
    DrawEditorWindow();
    DrawObjectManager();
    DrawComponentManager();
    DrawModesWindow();
}

void Editor::Leave()
{
    pendingLoad = -1;
    DropDeadObjects();
    // Each untint takes its own record out of the live list.
    hiddenTints = tints;
    for (const TintRecord& record : hiddenTints)
        Untint(record.object);
}

void Editor::Enter()
{
    EditorGui::Resume();
    for (int i = 0; i < 3; ++i)
        pressedSinceGui[i] = false;
    // Only live objects are left in the selection and the candidates.
    DropDeadObjects();
    for (const TintRecord& tint : hiddenTints)
    {
        const bool selected = std::find(selection.begin(), selection.end(), tint.object) != selection.end();
        const bool candidate =
            std::find(clickCandidates.begin(), clickCandidates.end(), tint.object) != clickCandidates.end();
        if (selected || candidate)
            Tint(tint.object, tint.shown.r, tint.shown.g, tint.shown.b);
    }
    hiddenTints.clear();
}

void Editor::Reset()
{
    const std::vector<TintRecord> tinted = tints;
    for (const TintRecord& record : tinted)
        if (GameStateManager::IsLive(record.object))
            Untint(record.object);
    tints.clear();
    hiddenTints.clear();
    selection.clear();
    clickCandidates.clear();
    copyClipboard.clear();
    selectedObject = nullptr;
    candidateIndex = 0;
    cycling = false;
    nameBuffer.clear();
    ClearUndoStack();
    ClearRedoStack();
}

void Editor::Shutdown()
{
    ClearUndoStack();
    ClearRedoStack();
    tints.clear();
    hiddenTints.clear();
    selection.clear();
    clickCandidates.clear();
    copyClipboard.clear();
    selectedObject = nullptr;
    EditorGui::Shutdown();
}

void Editor::SetTool(Tool tool)
{
    selectionMode = tool == Tool::Select;
    legacyMode = tool == Tool::Legacy;
    // The three flags below change only when a transform tool is chosen. Going from Move to Select
    // leaves moveMode true with transformMode false, so read them together with transformMode.
    transformMode = tool == Tool::Move || tool == Tool::Rotate || tool == Tool::Scale;
    if (transformMode)
    {
        moveMode = tool == Tool::Move;
        rotateMode = tool == Tool::Rotate;
        scaleMode = tool == Tool::Scale;
    }
}

// --- Tints --------------------------------------------------------------------------

void Editor::Tint(GameObject* object, float r, float g, float b)
{
    ColorRGBA* colour = EditorView::SpriteColour(object);
    if (!colour)
        return;
    // A record holds the object's own colour and the tint last shown. Example: a white object
    // tinted pink is set to blue in the inspector; the next tint finds blue instead of pink, so
    // blue becomes the own colour that Untint restores.
    auto record = std::find_if(tints.begin(), tints.end(), [&](const TintRecord& t) { return t.object == object; });
    if (record == tints.end())
        record = tints.insert(tints.end(), TintRecord{object, *colour, *colour});
    else if (!SameRgb(*colour, record->shown))
        SetRgb(record->own, *colour); // changed in the inspector while tinted: that is its colour now
    colour->r = r;
    colour->g = g;
    colour->b = b;
    record->shown = *colour;
}

void Editor::Untint(GameObject* object)
{
    auto record = std::find_if(tints.begin(), tints.end(), [&](const TintRecord& t) { return t.object == object; });
    if (record == tints.end())
        return;
    // The own colour returns only if the tint is still showing; a colour edited in the meantime
    // stays. The record goes either way.
    ColorRGBA* colour = EditorView::SpriteColour(object);
    if (colour && SameRgb(*colour, record->shown))
        SetRgb(*colour, record->own);
    tints.erase(record);
}

bool Editor::IsTinted(const GameObject* object)
{
    return std::any_of(tints.begin(), tints.end(), [&](const TintRecord& t) { return t.object == object; });
}

// Swaps colours without dropping records, so the tints can return afterwards. A colour that
// matches neither side of the swap was edited and is left alone.
void Editor::ShowOwnColours(bool own)
{
    for (TintRecord& record : tints)
    {
        ColorRGBA* colour = EditorView::SpriteColour(record.object);
        if (!colour)
            continue;
        if (own && SameRgb(*colour, record.shown))
            SetRgb(*colour, record.own);
        else if (!own && SameRgb(*colour, record.own))
            SetRgb(*colour, record.shown);
    }
}

// --- Selection ----------------------------------------------------------------------

void Editor::DropDeadObjects()
{
    EraseDead(selection);
    EraseDead(copyClipboard);
    if (selectedObject && Dead(selectedObject))
    {
        selectedObject = nullptr;
        nameBuffer.clear();
    }
    tints.erase(std::remove_if(tints.begin(), tints.end(), [](const TintRecord& t) { return Dead(t.object); }),
                tints.end());

    // Remembered as a pointer because erasing shifts the indices. With A, B, C and index 2, losing
    // A leaves B, C and the index becomes 1; if the current object itself died, it falls back to
    // 0.
    GameObject* current = candidateIndex >= 0 && candidateIndex < int(clickCandidates.size())
                              ? clickCandidates[candidateIndex]
                              : nullptr;
    EraseDead(clickCandidates);
    if (clickCandidates.size() < 2)
    {
        // Nothing left to cycle through.
        if (current && !Dead(current))
            Untint(current);
        if (cycling || !clickCandidates.empty())
        {
            clickCandidates.clear();
            candidateIndex = 0;
            cycling = false;
        }
        return;
    }
    auto found = std::find(clickCandidates.begin(), clickCandidates.end(), current);
    candidateIndex = found != clickCandidates.end() ? int(found - clickCandidates.begin()) : 0;
}

// Null just empties the selection. Tints come off while the old list still names its objects, so a
// caller that wants the new object tinted must do so after this call.
void Editor::Select(GameObject* object)
{
    for (GameObject* previous : selection)
        Untint(previous);
    selection.clear();
    selectedObject = object;
    nameBuffer = object ? object->name : std::string();
    if (object)
        selection.push_back(object);
}

void Editor::PickAt(glm::vec2 pointer, bool additive)
{
    const std::vector<GameObject*> under = EditorTools::ObjectsUnderPointer(GameStateManager::objects, pointer);
    if (additive)
    {
        // The pink candidate mark would otherwise stay for good.
        if (clickCandidates.size() >= 2 && candidateIndex < int(clickCandidates.size()))
            Untint(clickCandidates[candidateIndex]);
        clickCandidates.clear();
        candidateIndex = 0;
        cycling = false;
        // The primary object stays as it was; only the selection list grows. This is how it comes
        // to hold several objects.
        if (GameObject* added = EditorTools::FrontmostUnselected(under, selection))
        {
            Tint(added, AddedTint[0], AddedTint[1], AddedTint[2]);
            selection.push_back(added);
        }
        return;
    }

    if (clickCandidates.size() >= 2 && candidateIndex < int(clickCandidates.size()))
        Untint(clickCandidates[candidateIndex]);
    clickCandidates.clear();
    candidateIndex = 0;
    // Each Select replaces the one before, so with hits A, B, C the last, C, stays selected at
    // index 2. With no hit the loop does nothing and the earlier selection remains.
    for (GameObject* object : under)
    {
        clickCandidates.push_back(object);
        Select(object);
    }
    if (clickCandidates.size() >= 2)
        candidateIndex = int(clickCandidates.size()) - 1;
    else
        clickCandidates.clear(); // one hit is a plain selection, not a stack to cycle
    cycling = clickCandidates.size() >= 2;
}

// Stops at the last candidate without wrapping. A fresh pick starts there, so this does nothing
// until CyclePrevious has stepped back. The tint goes on last because Select takes tints off the
// previous selection.
void Editor::CycleNext()
{
    if (clickCandidates.size() < 2 || candidateIndex >= int(clickCandidates.size()) - 1)
        return;
    GameObject* old = clickCandidates[candidateIndex];
    ++candidateIndex;
    Select(clickCandidates[candidateIndex]);
    Untint(old);
    Tint(clickCandidates[candidateIndex], CandidateTint[0], CandidateTint[1], CandidateTint[2]);
}

// Steps towards the first candidate and stops at index 0. After a pick of three, index 2, two
// calls reach the first one.
void Editor::CyclePrevious()
{
    if (clickCandidates.size() < 2 || candidateIndex <= 0)
        return;
    GameObject* old = clickCandidates[candidateIndex];
    --candidateIndex;
    Select(clickCandidates[candidateIndex]);
    Untint(old);
    Tint(clickCandidates[candidateIndex], CandidateTint[0], CandidateTint[1], CandidateTint[2]);
}

// Only the candidate mark and list go; the object reached by cycling stays selected.
void Editor::EndCycling()
{
    if (candidateIndex >= 0 && candidateIndex < int(clickCandidates.size()))
        Untint(clickCandidates[candidateIndex]);
    clickCandidates.clear();
    candidateIndex = 0;
    cycling = false;
}

void Editor::RemoveSelectedObject()
{
    if (!selectedObject)
        return;
    GameObject* removed = selectedObject;
    GameStateManager::DestroyObject(removed);
    selectedObject = nullptr;
    nameBuffer.clear();
    for (GameObject* object : selection)
        Untint(object);
    selection.clear();
    // The clipboard and the candidate list may name the removed object too.
    DropDeadObjects();
}

void Editor::Copy()
{
    // The clipboard keeps pointers, not copies, so an object destroyed before the paste drops out
    // of it. A lone object is written to the clone file instead, and the clipboard keeps its
    // earlier contents.
    if (selection.size() >= 2)
        copyClipboard = selection;
    else if (selectedObject)
        WithOwnColours([] { return GameStateManager::WriteCloneFile(selectedObject); });
}

void Editor::MoveSelection(glm::vec2 pointer)
{
    // Objects without a transform neither move nor count towards the centre.
    std::vector<GameObject*> moving;
    for (GameObject* object : selection)
        if (object->transform)
            moving.push_back(object);
    if (moving.empty())
        return;
    // Example: with the centre at (2, 3) and the pointer at (5, 3), the offset is (3, 0) and every
    // object of a group moves 3 along x. Depth is kept.
    const glm::vec2 offset = pointer - EditorTools::SelectionCentre(moving);
    if (moving.size() >= 2)
    {
        // The group keeps its shape; its centre lands on the pointer.
        for (GameObject* object : moving)
        {
            const glm::vec3& p = object->transform->worldPosition;
            object->transform->SetWorldPosition(p.x + offset.x, p.y + offset.y, p.z);
        }
        return;
    }
    Engine::ATransformComp* transform = moving.front()->transform;
    // Snapping applies only here; a group follows the pointer freely.
    const glm::vec2 step = EditorTools::LoneMoveOffset(offset, snapEnabled, snapOffset);
    const glm::vec3& p = transform->worldPosition;
    transform->SetWorldPosition(p.x + step.x, p.y + step.y, p.z);
}

void Editor::ScalePrimary(glm::vec2 press, glm::vec2 drag, bool uniform)
{
    // Does nothing while several objects are selected, even though a primary exists.
    if (selection.size() > 1 || !selectedObject || !selectedObject->transform)
        return;
    glm::vec2 scale = EditorTools::FreeScale(press, drag);
    if (uniform && !EditorTools::UniformScale(press, drag, scale))
        return; // a zero-size object has no proportions to keep
    Engine::ATransformComp* transform = selectedObject->transform;
    // Replaces the scale instead of adding to it: the value comes from press and drag alone, so
    // calling this every frame of a drag does not accumulate.
    transform->localScale = glm::vec3(scale, transform->worldScale.z);
}

void Editor::RotatePrimary(float press, float dragX)
{
    if (selection.size() > 1 || !selectedObject || !selectedObject->transform)
        return;
    // Likewise set from the press angle and the drag, not added to the current angle; x and y
    // rotation are untouched.
    selectedObject->transform->localRotation.z = EditorTools::Rotate(press, dragX);
}

bool Editor::SaveLevel(const std::string& path)
{
    const bool saved = WithOwnColours([&] { return GameStateManager::SaveLevel(path); });
    // A save refused or failed has already printed its line naming the file and why.
    if (saved)
        std::printf("%s\n", SavedMessage);
    return saved;
}

void Editor::LoadState(int index)
{
    GameStateManager::ChangeState(index);
    if (Engine::GameState* state = GameStateManager::CurrentState())
        state->Initialize();
    // Comes after the new level is set up, so selection, clipboard and undo records from the old
    // one do not carry over.
    Reset();
}
