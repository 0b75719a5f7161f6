/*
 * Holds the object's sprite animation paused from the level's start and saves no settings, only
 * the integer 0.
 */
#include "Game/World/checkpoint_logic_comp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Graphics/Components/Animation.h"
#include "Engine/Graphics/Components/Sprite.h"

#include <json/json.h>

void checkpoint_logic_comp::Initialize()
{
    activated = false;
    sprite = owner ? owner->GetComponent<Engine::Sprite>() : nullptr;
    // Without a sprite or an animation, only the activated flag is reset.
    if (sprite && sprite->animation)
    {
        sprite->animation->delay = FrameDelay;
        sprite->animation->paused = 1;
    }
}

void checkpoint_logic_comp::Shutdown()
{
    sprite = nullptr;
}

void checkpoint_logic_comp::WriteJson(Json::Value& json)
{
    json["checkpoint_logic_comp"] = 0;
}
