/*
 * Drives a plant's skeleton through closed, opening, open and closing by the hero's distance along
 * x. Each Update plays the current state and counts its transition in AnimationStep, then picks
 * the state for the next update. Initialize starts it Closed and fetches the pointers that
 * Shutdown clears; with no hero to measure against, it stays Closed.
 */
#include "Game/World/Props/focus.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>

void focus::Initialize()
{
    transform = owner ? owner->transform : nullptr;
    skeleton = owner ? dynamic_cast<Engine::SkeletonRenderable*>(owner->FindComponent("SkeletonRenderable")) : nullptr;
    if (skeleton)
        skeleton->PlayAnimation("IdleClosed");
    state = Closed;
    player = GameStateManager::FindObjectByTag("player");
    playerTransform = player ? player->transform : nullptr;
    openingCounter = 0;
    openLength = TransitionFrames;
    closeLength = TransitionFrames;
}

void focus::Update()
{
    AnimationStep();
    if (!transform || !playerTransform)
        return;
    offset = transform->localPosition - playerTransform->localPosition;
    // A hero who returns during Closing has to wait for Closed before the plant opens again; one
    // who leaves during Opening turns it to Closing at once.
    if (range > std::fabs(offset.x))
    {
        if (state == Closed)
            state = Opening;
    }
    else if (state != Closed)
        state = Closing;
}

void focus::Show(const char* name)
{
    if (skeleton && skeleton->currentAnimation != name)
        skeleton->SetAnimation(0, name, true);
}

void focus::AnimationStep()
{
    switch (state)
    {
    case Closing:
        Show("Close");
        if (closingCounter > closeLength)
        {
            closingCounter = 0;
            state = Closed;
        }
        else
            ++closingCounter;
        break;
    case Open: Show("Idle"); break;
    case Shaking: Show("IdleShaky"); break;
    case Opening:
        Show("Open");
        // With openLength 40 the counter reaches 41 after 41 updates, and the 42nd switches to
        // Open.
        if (openingCounter > openLength)
        {
            openingCounter = 0;
            state = Open;
        }
        else
            ++openingCounter;
        break;
    case Closed: Show("IdleClosed"); break;
    default: break;
    }
}

void focus::Shutdown()
{
    skeleton = nullptr;
    player = nullptr;
    playerTransform = nullptr;
    transform = nullptr;
}

void focus::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonFloat(it, range);
}

void focus::WriteJson(Json::Value& json)
{
    json["focus"]["range"] = double(range);
}

void focus::Inspect()
{
    // Equal limits of 0 mean no limits to ImGui, so a range of 0 or less can be entered; the plant
    // then never opens.
    ImGui::DragFloat("range", &range, 0.5f, 0.0f, 0.0f, "%.3f");
}
