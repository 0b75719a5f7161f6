// The editor's menu bar and its windows "Editor", "Object Manager Window" and
// "Component Manager Window". Object names and tags reach the GUI only as labels or
// unformatted text, through bounded buffers, each repeated label under its own ID.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Editor/EditorAudio.h"
#include "Engine/Editor/EditorGui.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Editor/EditorView.h"
#include "Engine/Editor/UndoRedo.h"

#include <imgui.h>

#include <cstdio>
#include <iterator>
#include <string>

using Engine::GameObject;

namespace
{
    // The size counts the closing zero, so the field holds at most 99 bytes of a name. A longer
    // name is shown cut.
    constexpr int RenameLength = 100;
    // Counted the same way: at most 29 bytes of a tag.
    constexpr int RetagLength = 30;
    char renameField[RenameLength] = {};
    char retagField[RetagLength] = {};
    // While a field is being edited the GUI keeps its text; otherwise it shows the object.
    bool renameEditing = false;
    // Both flags carry over from one frame to the next: each is read before its field is drawn and
    // set again just after.
    bool retagEditing = false;

    // The text goes in as an argument of "%s", so a percent sign in a name is copied like any
    // other character. snprintf cuts what does not fit and still writes the closing zero, as long
    // as size is not 0.
    void CopyBounded(char* field, size_t size, const std::string& text)
    {
        std::snprintf(field, size, "%s", text.c_str());
    }

    // One button of the "Load Level" menu and the index into GameStateManager::states that it asks
    // for.
    struct LevelEntry
    {
        const char* label;
        int state;
    };
    // The indices have gaps (1 to 3 and 10 have no button), so an entry's place in this table is
    // not its state.
    const LevelEntry LevelEntries[] = {
        {"Load Menu", 0},
        {"Load Tutorial", 4},
        {"Load Level 1.1", 5},
        {"Load Level 1.2", 6},
        {"Load Level 2.1", 7},
        {"Load Level 2.2", 8},
        {"EXTRA (blob)", 9},
        {"Load Level Engine Experiments", 11},
        {"Load Level Plim clone (Tavro)", 12},
        {"Load Level spine kems (Kemra)", 13},
        {"Load Level Blob (Orli)", 14},
    };

    // Headings are plain text, the rest bullets.
    struct HelpLine
    {
        bool heading;
        const char* text;
    };
    const HelpLine ControlsHelp[] = {
        {false, "Objects can be clone using\nCtrl + C and placed Ctrl + V"},
        {false, "Objects can be deleted using the Delete (Suprimir)"},
        {false, "Move the camera using Mid Click."},
        {false, "Zoom the camera using Mouse Scroll."},
        {false, "Zoom faster when holding Ctrl."},
        {true, "Mode Select: F1"},
        {false, "Select an object with Left Click"},
        {true, "Mode Movement: F2"},
        {false, "To move the selected object, hold\nLeft Click"},
        {false, "To Scale the object, holdShift + Left Click"},
        {false, "To Scale while mantaining the\naspect ratio, holdCtrl + Shift + Left Click"},
        {false, "To Rotate the object, holdCtrl + Left Click"},
        {true, "Mode Rotation: F3"},
        {false, "To rotate the selected object, hold\nLeft Click"},
        {true, "Mode Scale: F4"},
        {false, "To scale the selected object, hold\nLeft Click"},
        {true, "Mode Scale: F8"},
        {false, "To use the old vesion (all in one)"},
    };

    // One resolution button: its caption and the three values handed to
    // EditorView::ApplyResolution.
    struct Resolution
    {
        const char* label;
        int width, height, index;
    };
    const Resolution Resolutions[] = {
        {"1920x1080", 1920, 1080, 0},
        {"1280x720", 1280, 720, 1},
        {"960x540", 960, 540, 2},
    };

    // A press only notes the state in pendingLoad and loads nothing here, so the menu is finished
    // with the current level still in place. Without a press pendingLoad keeps its value.
    void DrawFileMenu(int& pendingLoad)
    {
        // EndMenu may only be called when BeginMenu returned true, hence the early return before
        // anything is drawn. The other menus here follow the same pattern.
        if (!ImGui::BeginMenu("File"))
            return;
        if (ImGui::BeginMenu("Load Level"))
        {
            for (const LevelEntry& entry : LevelEntries)
            {
                // Only states the game registered can be entered.
                const bool known = entry.state < int(GameStateManager::states.size());
                // With 9 registered states, entries 0 and 4 to 8 can be pressed, while 9 and 11 to
                // 14 are greyed out. BeginDisabled and EndDisabled have to pair up, so both test
                // the same constant.
                if (!known)
                    ImGui::BeginDisabled();
                if (ImGui::Button(entry.label))
                    pendingLoad = entry.state;
                if (!known)
                    ImGui::EndDisabled();
            }
            ImGui::EndMenu();
        }
        // The shortcut is only text beside the item; ImGui does not react to the keys because of
        // it.
        if (ImGui::MenuItem("Save This Level", "CTRL+S"))
            Editor::SaveLevel("default");
        ImGui::EndMenu();
    }

    void DrawOptionsMenu()
    {
        if (!ImGui::BeginMenu("Options"))
            return;
        // The checkbox writes straight into the application's flag, so the change holds from this
        // frame on.
        ImGui::Checkbox("Auto Save", &Application::autoSave);
        if (ImGui::BeginMenu("Sound"))
        {
            EditorAudio::DrawVolumeControls();
            ImGui::EndMenu();
        }
        if (ImGui::BeginMenu("Resolution"))
        {
            for (size_t i = 0; i < std::size(Resolutions); ++i)
            {
                // Called before each button but the first, which puts the sizes in one row. The
                // full screen button below has no such call and starts a new line.
                if (i > 0)
                    ImGui::SameLine();
                const Resolution& r = Resolutions[i];
                if (ImGui::Button(r.label))
                    EditorView::ApplyResolution(r.width, r.height, r.index);
            }
            if (ImGui::Button("Activate and Deactivate Full Screen"))
                EditorView::ToggleFullscreen();
            ImGui::EndMenu();
        }
        ImGui::EndMenu();
    }

    void DrawControlsMenu()
    {
        if (!ImGui::BeginMenu("Controls"))
            return;
        ImGui::TextUnformatted("Undo / Redo:");
        if (ImGui::MenuItem("Undo", "CTRL+Z"))
            UndoLastAction();
        if (ImGui::MenuItem("Redo", "CTRL+Y"))
            RedoLastAction();
        ImGui::Separator();
        ImGui::TextUnformatted("Controls:");
        // Texts are drawn unformatted, so their line breaks are kept and no character is taken as
        // a format.
        for (const HelpLine& line : ControlsHelp)
        {
            if (line.heading)
                ImGui::TextUnformatted(line.text);
            else
            {
                // Bullet leaves the cursor on the same line, so the text that follows stands
                // beside the dot.
                ImGui::Bullet();
                ImGui::TextUnformatted(line.text);
            }
        }
        ImGui::EndMenu();
    }

    void DrawArchetypeMenu()
    {
        if (!ImGui::BeginMenu("Invoke Archetype!!"))
            return;
        // By index: instancing reads the archetype list but never changes it.
        for (size_t i = 0; i < GameStateManager::archetypes.size(); ++i)
        {
            GameObject* archetype = GameStateManager::archetypes[i];
            // ImGui derives a button's identity from its label and the ID stack. Without the
            // index, two archetypes of the same name would share one identity.
            ImGui::PushID(int(i));
            if (ImGui::Button(archetype->name.c_str()))
                GameStateManager::InstantiateArchetype(archetype);
            ImGui::PopID();
        }
        ImGui::EndMenu();
    }

    void DrawLayersMenu()
    {
        if (!ImGui::BeginMenu("Enable Layers"))
            return;
        // EndChild must follow BeginChild whatever that returned, unlike the menu calls, so the
        // result is not tested.
        ImGui::BeginChild("Select Layer to enable or disable", ImVec2(200, 300));
        for (int i = 0; i < EditorView::LayerCount(); ++i)
        {
            // Every row has a checkbox labelled "Enable"; the layer number keeps them apart.
            ImGui::PushID(i);
            ImGui::Text("Layer %i", i);
            // The checkbox flips this local copy and returns true only in the frame of the click,
            // so the layer is written just when it changes.
            bool on = EditorView::LayerActive(i);
            if (ImGui::Checkbox("Enable", &on))
                EditorView::SetLayerActive(i, on);
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::EndMenu();
    }

    // Outlines the objects that have a transform and are not tagged "NoSave", then the area the
    // in-game camera would show around the current camera.
    void DrawOutlines()
    {
        for (GameObject* object : GameStateManager::objects)
        {
            if (object->tag == "NoSave" || !object->transform)
                continue;
            // Only position and scale are passed, so a turned object gets the box of its unturned
            // shape.
            EditorView::DrawRect(glm::vec2(object->transform->worldPosition), glm::vec2(object->transform->worldScale));
        }
        Engine::ATransformComp* camera = EditorView::CameraTransform(EditorView::CurrentCamera());
        // The width test keeps the division below from running with a zero window width.
        if (camera && ScreenWidth > 0)
        {
            const float width = Editor::inGameCameraSize;
            // The height follows the window's shape: a camera size of 60 in a 1920x1080 window
            // gives 60 * 1080 / 1920 = 33.75 units.
            const float height = width * float(ScreenHeight) / float(ScreenWidth);
            EditorView::DrawRect(glm::vec2(camera->worldPosition), glm::vec2(width, height));
        }
    }

    // Each field goes through the same three steps: refill it from the object unless it is being
    // edited, draw it, then note whether it is active for the next frame. The caller makes sure
    // object is not null.
    void DrawRenameAndRetag(GameObject* object)
    {
        if (!renameEditing)
            CopyBounded(renameField, sizeof renameField, Editor::nameBuffer);
        ImGui::TextUnformatted("The object selected is named:");
        // Return in the field commits it; Return elsewhere is none of its business.
        if (ImGui::InputText("Change the name", renameField, sizeof renameField,
                             ImGuiInputTextFlags_EnterReturnsTrue) &&
            !InputManager::inputLocked)
        {
            object->SetName(renameField);
            // Read back from the object, not from the field, so the buffer that refills the field
            // next frame holds whatever name SetName left.
            Editor::nameBuffer = object->name;
        }
        // IsItemActive speaks of the last item drawn, so this has to stay directly behind its
        // InputText. Another widget in between would be asked instead.
        renameEditing = ImGui::IsItemActive();

        if (!retagEditing)
            CopyBounded(retagField, sizeof retagField, object->tag);
        ImGui::TextUnformatted("The object selected has the tag:");
        // InputText comes first in the condition, so the field is drawn even while input is
        // locked; the lock only stops the commit.
        if (ImGui::InputText("Change the tag", retagField, sizeof retagField, ImGuiInputTextFlags_EnterReturnsTrue) &&
            !InputManager::inputLocked)
            object->SetTag(retagField);
        retagEditing = ImGui::IsItemActive();
    }

    // Saves the selected object as an archetype or removes its archetype. TreePop is due only when
    // TreeNode returned true, hence the early return.
    void DrawArchetypeNode(GameObject* object)
    {
        if (!ImGui::TreeNode("ARCHETYPE"))
            return;
        ImGui::TextUnformatted("Archetype logic:");
        ImGui::TextUnformatted("Controls: ");
        ImGui::TextUnformatted("-Same name it will override it. ");
        ImGui::TextUnformatted("-Different name it will create another. ");
        // The lambda is called inside WithOwnColours, as the cloning in the Object Manager is.
        if (ImGui::Button("Save Archetype"))
            Editor::WithOwnColours([&] { GameStateManager::SaveAsArchetype(object); });
        if (ImGui::Button("Delete Archetype"))
            GameStateManager::RemoveArchetype(object);
        ImGui::TreePop();
    }

    // Lists the objects that pass both filters as buttons and selects the one pressed.
    void DrawObjectList()
    {
        if (!ImGui::TreeNode("Select Object:"))
            return;
        ImGui::TextUnformatted("Search by name:");
        // The filter texts live in Editor, so they last between frames, and they act while being
        // typed because Return is not asked for. sizeof gives the field's length only as long as
        // the member is an array.
        ImGui::InputText("Name", Editor::nameFilter, sizeof Editor::nameFilter);
        ImGui::TextUnformatted("Search by Tag:");
        ImGui::InputText("Tag", Editor::tagFilter, sizeof Editor::tagFilter);
        ImGui::TextUnformatted("Select Object:");
        ImGui::BeginChild("Select the object", ImVec2(0, 300), true);
        // The press is only remembered here. Select runs after the walk is over and the child and
        // tree node are closed.
        GameObject* picked = nullptr;
        for (GameObject* object : EditorTools::FilterObjects(GameStateManager::objects, Editor::nameFilter,
                                                             Editor::tagFilter))
        {
            // The object's address serves as the ID, since several objects may carry the same
            // name.
            ImGui::PushID(object);
            const std::string label = "Select an Object: " + object->name;
            if (ImGui::Button(label.c_str()))
                picked = object;
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::TreePop();
        if (picked)
            Editor::Select(picked);
    }

    // Offers the component types that pass the filter and adds the one pressed, once the list is
    // closed.
    void DrawAddComponent(GameObject* object)
    {
        ImGui::Separator();
        ImGui::NewLine();
        if (!ImGui::TreeNode("Add Component:"))
            return;
        ImGui::Separator();
        ImGui::NewLine();
        ImGui::TextUnformatted("Search component:");
        ImGui::InputText("Name", Editor::addFilter, sizeof Editor::addFilter);
        ImGui::BeginChild("Select the Component to Add", ImVec2(0, 300), true);
        // Stays empty unless a button is pressed in this frame, and that is the test for acting
        // below.
        std::string chosen;
        for (const std::string& type : EditorTools::AddableComponents(Editor::addFilter))
        {
            ImGui::PushID(type.c_str());
            const std::string label = "Add The Component: " + type;
            if (ImGui::Button(label.c_str()))
                chosen = type;
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::TreePop();
        if (!chosen.empty())
        {
            // The component has to be on the object before TakeAsAuthored is told of it, so this
            // order matters.
            object->AddComponent(chosen);
            object->TakeAsAuthored(chosen);
        }
    }

    void DrawRemoveComponent(GameObject* object)
    {
        ImGui::Separator();
        ImGui::NewLine();
        if (!ImGui::TreeNode("Remove Component:"))
            return;
        ImGui::Separator();
        ImGui::NewLine();
        ImGui::TextUnformatted("Search component:");
        ImGui::InputText("component", Editor::removeFilter, sizeof Editor::removeFilter);
        ImGui::TextUnformatted("Select Component:");
        ImGui::BeginChild("Select the component to delete", ImVec2(0, 300), true);
        std::string chosen;
        for (const std::string& type : EditorTools::RemovableComponents(object, Editor::removeFilter))
        {
            ImGui::PushID(type.c_str());
            const std::string label = "Remove The Component: " + type;
            if (ImGui::Button(label.c_str()))
                chosen = type;
            ImGui::PopID();
        }
        for (const auto& entry : object->components)
            if (!EditorTools::CanRemoveComponent(entry.first) &&
                EditorTools::MatchesFilter(entry.first, Editor::removeFilter))
                ImGui::TextDisabled("%s stays: other components point at it", entry.first.c_str());
        ImGui::EndChild();
        ImGui::TreePop();
        if (!chosen.empty())
            EditorTools::RemoveComponent(object, chosen);
    }
}

// Draws the whole menu bar; the entries appear from left to right in the order of the calls.
// EndMainMenuBar may only be reached when BeginMainMenuBar returned true.
void Editor::DrawMainMenuBar()
{
    if (!ImGui::BeginMainMenuBar())
        return;
    DrawFileMenu(pendingLoad);
    DrawOptionsMenu();
    DrawControlsMenu();
    if (ImGui::BeginMenu("Resourses Names"))
    {
        ImGui::TextUnformatted("Images Names:");
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Textures"))
    {
        // The reload runs at once, inside the button press, and the frame waits for it.
        if (ImGui::Button("Reload Textures"))
            ReloadTextures();
        ImGui::EndMenu();
    }
    DrawArchetypeMenu();
    DrawLayersMenu();
    ImGui::EndMainMenuBar();
}

// Shows the frame rate and the editor's switches. End is called even when Begin returns false, as
// ImGui requires for windows but not for menus.
void Editor::DrawEditorWindow()
{
    // FirstUseEver applies the position only when ImGui has none stored for the window, so a
    // window the user moved stays where it is.
    ImGui::SetNextWindowPos(ImVec2(10, 30), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Editor"))
    {
        const float fps = ImGui::GetIO().Framerate;
        // A rate of 0 would divide by zero, so it shows 0 ms. At 50 FPS the text reads 20.000 ms.
        ImGui::Text("Application average %.3f ms/frame (%.1f FPS);", fps > 0.0f ? 1000.0f / fps : 0.0f, fps);
        ImGui::SameLine(370);
        ImGui::PushItemWidth(100);
        ImGui::InputFloat("InGame Camera", &inGameCameraSize, 1.0f, 0.0f, "%f");
        ImGui::PopItemWidth();
        ImGui::Checkbox("Object Manager", &showObjectManager);
        ImGui::SameLine();
        ImGui::Checkbox("Show Debug Renderer", &showDebugRects);
        // Standing inside the Begin block, the outlines are drawn only while this window is open
        // and not collapsed.
        if (showDebugRects)
            DrawOutlines();
        ImGui::Checkbox("Activate Snap", &snapEnabled);
        ImGui::SameLine();
        ImGui::PushItemWidth(75);
        ImGui::InputFloat("Snap Offset", &snapOffset, 1.0f, 0.0f, "%f");
        ImGui::PopItemWidth();
    }
    ImGui::End();
}

// Edits, creates, clones and removes objects. The selection may change halfway through, so it is
// read again after the buttons that can change it.
void Editor::DrawObjectManager()
{
    if (!showObjectManager)
        return;
    ImGui::SetNextWindowPos(ImVec2(10, 150), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 520), ImGuiCond_FirstUseEver);
    // Passing the flag gives the window a close button that clears it. The component window tests
    // the same flag, so both go together.
    if (ImGui::Begin("Object Manager Window", &showObjectManager))
    {
        GameObject* object = selectedObject;
        if (object)
            DrawRenameAndRetag(object);
        else
            ImGui::TextUnformatted("There is no object selected");

        ImGui::Separator();
        ImGui::NewLine();
        if (ImGui::Button("Create a New Object"))
            Select(GameStateManager::CreateObject("GameObject"));
        // Fetched anew, because the button above may just have selected a new object.
        object = selectedObject;
        if (object)
        {
            // The clone comes back through WithOwnColours and becomes the selection.
            if (ImGui::Button("Clone Selected Object"))
                Select(WithOwnColours([&] { return GameStateManager::CloneObject(object, true); }));
            if (ImGui::Button("Remove Selected Object"))
                RemoveSelectedObject();
        }
        ImGui::Separator();
        // Uses selectedObject and not the local pointer, which may by now name the object just
        // removed.
        if (selectedObject)
            DrawArchetypeNode(selectedObject);
        DrawObjectList();
    }
    ImGui::End();
}

void Editor::DrawComponentManager()
{
    if (!showObjectManager || !selectedObject)
        return;
    ImGui::SetNextWindowPos(ImVec2(float(ScreenWidth) - 370.0f, 30), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Component Manager Window", &showObjectManager))
    {
        GameObject* object = selectedObject;
        for (const std::string& type : EditorTools::SortedComponentNames(object))
        {
            // An inspector may add or remove siblings: each is looked up afresh.
            Engine::Component* component = object->FindComponent(type);
            if (!component)
                continue;
            ImGui::PushID(type.c_str());
            if (ImGui::CollapsingHeader(type.c_str()))
            {
                // A press in this GUI frame, whichever step of the frame it came in.
                if (!InputManager::inputLocked && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
                    ImGui::IsAnyItemHovered())
                    component->RecordUndo();
                EditorTools::InspectAsAuthor(object, type);
            }
            ImGui::PopID();
        }
        DrawAddComponent(object);
        DrawRemoveComponent(object);
    }
    ImGui::End();
}
