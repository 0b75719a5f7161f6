/*
 * Looks up the movement component beside it at Initialize and forgets it at Shutdown; events are
 * ignored, and just a bare entry is written to JSON.
 */
#include "Game/Player/ground_detection_comp.h"

#include "Engine/Core/GameObject.h"
#include "Game/Player/player_movement_comp.h"

#include <json/json.h>

void ground_detection_comp::Initialize()
{
    movement = owner ? dynamic_cast<player_movement_comp*>(owner->FindComponent("player_movement_comp")) : nullptr;
}

void ground_detection_comp::Shutdown()
{
    movement = nullptr;
}

void ground_detection_comp::WriteJson(Json::Value& json)
{
    json["ground_detection_comp"] = 0;
}

void ground_detection_comp::OnEvent(Engine::Event* event)
{
}
