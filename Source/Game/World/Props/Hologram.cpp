/*
 * Runs a four-state cycle that decides which animation the skeleton plays. Update first lets
 * AnimationStep play the current state and count its transition, then compares the hero's distance
 * along x with Range to choose the next state, so a change shows on the following update.
 * Initialize must come first: it looks up the skeleton and the transforms and, through
 * SetAnimationNames, turns Mode into the names that AnimationStep uses. Without a skeleton the
 * states still advance, but no animation is set.
 */
#include "Game/World/Props/Hologram.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>

namespace
{
    struct HintNames
    {
        const char* open;
        const char* close;
        const char* idle;
    };

    // The close names with two blanks and "Ckeckpoint" are the skeleton's own spelling.
    constexpr HintNames Keys{"Open A D", "Close A D", "Idle A D"};
    constexpr HintNames Pad1{"Open Controler 1", "Close  Controler 1", "Idle Controler 1"};
    constexpr HintNames Eyes{"Open Eyes", "Close  Eyes", "Idle Eyes"};
    constexpr HintNames Jelly{"Open Jelly", "Close Jelly", "Idle Jelly"};
    constexpr HintNames Pad2{"Open Controler 2", "Close  Controler 2", "Idle Controler 2"};
    constexpr HintNames Checkpoint{"Open Checkpoint", "Close Ckeckpoint", "Idle Checkpoint"};

    // Modes 2 and 4 share one pair of hints and modes 0 and 3 another, and the controller decides
    // within the pair: mode 3 without a controller gives the A D keys, mode 0 with one gives Pad1.
    HintNames NamesFor(int mode, bool controller)
    {
        switch (mode)
        {
        case 1: return Eyes;
        case 2:
        case 4: return controller ? Pad2 : Jelly;
        case 5: return Checkpoint;
        default: return controller ? Pad1 : Keys;
        }
    }

    // Indexed like Mode. Raising ModeCount without adding a text here leaves a null pointer at the
    // end, which Inspect would hand to "%s".
    const char* const ModeTexts[Hologram::ModeCount] = {"0 - AD",         "1 - EYES",       "2 - JELLY",
                                                        "3 - CONTROLER1", "4 - CONTROLER2", "5 - CHECKPOINT"};

    bool ValidMode(int mode)
    {
        return mode >= 0 && mode < Hologram::ModeCount;
    }
}

void Hologram::Initialize()
{
    skeleton = owner ? dynamic_cast<Engine::SkeletonRenderable*>(owner->FindComponent("SkeletonRenderable")) : nullptr;
    transform = owner ? owner->transform : nullptr;
    player = GameStateManager::FindObjectByTag("player");
    playerTransform = player ? player->transform : nullptr;
    closedName = "Idle Static";
    openingCounter = 0;
    openLength = TransitionFrames;
    closeLength = TransitionFrames;
    SetAnimationNames();
}

void Hologram::SetAnimationNames()
{
    const HintNames names = NamesFor(Mode, InputManager::controller != nullptr);
    openName = names.open;
    closeName = names.close;
    idleName = names.idle;
}

void Hologram::Update()
{
    AnimationStep();
    if (!transform || !playerTransform)
        return;
    offset = transform->localPosition - playerTransform->localPosition;
    // The comparison is strict: with Range 5 a hero exactly 5 away is outside, and Range 0 never
    // opens the hint. While Closing, a returning hero is ignored until the state is Closed.
    if (Range > std::fabs(offset.x))
    {
        if (state == Closed)
            state = Opening;
    }
    else if (state == Idle || state == Opening)
        state = Closing;
}

void Hologram::Show(const std::string& name, bool loop)
{
    if (skeleton && skeleton->currentAnimation != name)
        skeleton->SetAnimation(0, name, loop);
}

void Hologram::AnimationStep()
{
    switch (state)
    {
    case Closing:
        Show(closeName, false);
        // The counter is tested before it grows, so with closeLength 40 it climbs from 0 to 41 in
        // 41 updates and the 42nd moves on to Closed.
        if (closingCounter > closeLength)
        {
            closingCounter = 0;
            state = Closed;
        }
        else
            ++closingCounter;
        break;
    case Idle:
        // Show is not used here because the slower time scale has to be set along with the switch
        // to idle.
        if (skeleton && skeleton->currentAnimation != idleName)
        {
            skeleton->SetAnimation(0, idleName, true);
            skeleton->SetTrackTimeScale(0, IdleTimeScale);
        }
        break;
    case Opening:
        Show(openName, false);
        if (openingCounter > openLength)
        {
            openingCounter = 0;
            state = Idle;
        }
        else
            ++openingCounter;
        break;
    case Closed:
        Show(closedName, true);
        break;
    default:
        break;
    }
}

void Hologram::Shutdown()
{
    skeleton = nullptr;
    player = nullptr;
    playerTransform = nullptr;
    transform = nullptr;
}

void Hologram::ReadJson(Engine::JsonCursor& it)
{
    int mode = Mode;
    Engine::ReadJsonInt(it, mode);
    // An out-of-range number, such as 6, leaves Mode as it was.
    if (ValidMode(mode))
        Mode = mode;
    Engine::ReadJsonFloat(it, Range);
}

void Hologram::WriteJson(Json::Value& json)
{
    Json::Value& me = json["Hologram"];
    if (ValidMode(Mode))
        me["Mode"] = Mode;
    me["Range"] = double(Range);
}

void Hologram::Inspect()
{
    ImGui::Text(" ");
    for (const char* text : ModeTexts)
        ImGui::Text("%s", text);
    float edited = float(editedMode);
    if (ImGui::DragFloat("Mode Hologram", &edited, 1.0f, 0.0f, float(ModeCount - 1), "%.0f"))
        editedMode = int(edited);
    ImGui::Text(" ");
    // Dragging changes only editedMode; the button commits it. The check is needed because ImGui's
    // drag limits do not hold for a typed value.
    if (ImGui::Button("SetMode") && ValidMode(editedMode))
        Mode = editedMode;
    ImGui::Text(" ");
    ImGui::DragFloat("Range", &Range, 1.0f, 0.0f, 10.0f, "%.3f");
    // The editor preview follows the mode at once.
    SetAnimationNames();
}
