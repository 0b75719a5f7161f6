#pragma once
#include "Engine/Graphics/ColorRGBA.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Engine
{
    class GameObject;
}

// The level editor shown over the frozen level: one global object, all static. It
// edits objects through the GameStateManager, components through their Inspect and
// transforms through the undo records. Every list below holds plain pointers to
// live objects; an object that leaves the live list (destroyed, or a level load)
// leaves every list at the next frame or editor action.
class Editor
{
public:
    // The GUI context with the dark style and its SDL / OpenGL 3 back ends, the tool
    // defaults and the 1280 x 720 window.
    static void Initialize();
    // Once per game step while the editor is on: the tools, the camera and the shortcuts.
    static void Update();
    // Once per drawn frame while the editor is on, whatever number of steps it held:
    // the GUI frame with the menu bar and the windows (drawn later by the frame loop).
    static void BuildGui();
    // Called when the editor is switched on: empty selection, clipboard, lists and undo.
    static void Reset();
    // The editor goes off: every object it tinted shows its own colour while the game
    // plays. Coming back on, what is still selected is tinted again.
    static void Leave();
    static void Enter();
    static void Shutdown();

    // --- Windows (one function each) ---------------------------------------------------
    static void DrawMainMenuBar();
    static void DrawEditorWindow();
    static void DrawObjectManager();
    static void DrawComponentManager();
    static void DrawModesWindow();

    // --- Tools, camera and shortcuts --------------------------------------------------
    static void UpdateModes();
    static void UpdateSelection();
    static void UpdateTransformModes();
    static void UpdateLegacyMode();
    static void UpdateCameraControl();
    static void UpdateOverlapCycling();
    static void Paste();
    static void ReloadTextures();

    // --- Actions (callable without the GUI) -------------------------------------------
    // The object becomes the primary and only selected object; tints are taken off.
    static void Select(Engine::GameObject* object);
    // A plain pick: every pickable object under the pointer becomes a candidate and the
    // last one in list order is selected. Additive: the frontmost unselected object
    // under the pointer joins the selection, tinted green.
    static void PickAt(glm::vec2 pointer, bool additive);
    static void CycleNext();
    static void CyclePrevious();
    static void EndCycling();
    // Destroys the primary object; the rest of the selection stays in the level.
    static void RemoveSelectedObject();
    // Ctrl+C: two or more selected go to the copy list, a lone primary to the clone file.
    static void Copy();
    // Ctrl+V: the clone file's object with at most one selected, else copies of the list.
    static void PasteClipboard();
    // The whole move tool for one frame: the selection's centre (or a lone object,
    // snapped) onto the pointer.
    static void MoveSelection(glm::vec2 pointer);
    // Scale and rotate act on the primary object alone.
    static void ScalePrimary(glm::vec2 pressScale, glm::vec2 drag, bool uniform);
    static void RotatePrimary(float pressRotation, float dragX);
    // Saves with every object's own colours, never a selection tint; says "saved" only
    // after the file was written. False on failure.
    static bool SaveLevel(const std::string& path);
    // File > Load Level: the state's level, then a fresh editor.
    static void LoadState(int index);
    // Drops objects that are no longer live from every editor list.
    static void DropDeadObjects();
    // Runs `write` with the tinted objects showing their own colours (saves, copies).
    template <typename Fn>
    static auto WithOwnColours(Fn write)
    {
        ShowOwnColours(true);
        struct Restore
        {
            ~Restore() { ShowOwnColours(false); }
        } restore;
        return write();
    }

    // Selection tints: the object's own colour is remembered when the first tint goes
    // on and put back exactly when it comes off. Objects never tinted are not touched.
    static void Tint(Engine::GameObject* object, float r, float g, float b);
    static void Untint(Engine::GameObject* object);
    static bool IsTinted(const Engine::GameObject* object);

    // Tool modes, as F1..F4 and F8 set them.
    enum class Tool { Select, Move, Rotate, Scale, Legacy };
    static void SetTool(Tool tool);

    // --- State -------------------------------------------------------------------------
    static float inGameCameraSize;
    static bool selectionMode;
    static bool legacyMode;
    static bool transformMode;
    static bool moveMode;
    static bool rotateMode;
    static bool scaleMode;
    static std::vector<Engine::GameObject*> selection;
    static bool showObjectManager;
    static bool showDebugRects;
    static bool showModes;
    static Engine::GameObject* selectedObject;
    static std::string nameBuffer;
    static std::vector<Engine::GameObject*> clickCandidates;
    static int candidateIndex;
    static bool cycling;
    static std::vector<Engine::GameObject*> copyClipboard;
    static float snapOffset;
    static bool snapEnabled;
    static glm::vec2 panStart;
    static glm::vec2 pressScale;
    static float pressRotation;
    static glm::vec2 legacyPressScale;
    static float legacyPressRotation;

    // The search texts of the windows, kept between frames.
    static constexpr int SearchLength = 100;
    static char nameFilter[SearchLength];
    static char tagFilter[SearchLength];
    static char addFilter[SearchLength];
    static char removeFilter[SearchLength];

    // Mouse buttons held, followed from the press and release edges (left, right, middle).
    static bool buttonHeld[3];

    static constexpr float CandidateTint[3] = {1.0f, 0.5f, 0.5f};
    static constexpr float AddedTint[3] = {0.0f, 1.0f, 0.0f};

private:
    struct TintRecord
    {
        Engine::GameObject* object = nullptr;
        ColorRGBA own;
        ColorRGBA shown;
    };
    static std::vector<TintRecord> tints;
    // Tints taken off when the editor went off, to show again when it comes back.
    static std::vector<TintRecord> hiddenTints;
    // Presses seen by the steps since the last GUI frame (left, right, middle).
    static bool pressedSinceGui[3];
    static void ShowOwnColours(bool own);
    static void RunShortcuts();
    static int pendingLoad;
};
