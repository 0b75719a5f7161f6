/*
 * Sends a hit of kind Blarg when an object tagged "player" collides with the owner, then ignores
 * further contacts until the spacing has passed.
 */
#include "Game/Player/training_dummy_comp.h"

#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Game/Player/EnemiesvsPlayer.h"

#include <json/json.h>

void training_dummy_comp::Initialize()
{
    hitOnce = false;
}

void training_dummy_comp::WriteJson(Json::Value& json)
{
    json["training_dummy_comp"] = 0;
}

void training_dummy_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || collision->other->tag != "player")
        return;
    // The flag lets the first touch count without asking a clock that has not been started.
    if (hitOnce && hitTimer.ElapsedMs() < HitSpacingMs)
        return;
    hitOnce = true;
    hitTimer.Start();
    EnemiesvsPlayer hit;
    hit.kind = EnemiesvsPlayer::Blarg;
    Engine::EventDispatcher::TriggerEvent(&hit);
}
