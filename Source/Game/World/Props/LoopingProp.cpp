/*
 * Fetches the owner's skeleton at the start, loops the animation chosen by the subclass on track
 * 0, and saves under the subclass's type name.
 */
#include "Game/World/Props/LoopingProp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"

#include <json/json.h>

void LoopingProp::Initialize()
{
    skeleton = owner ? owner->GetComponent<Engine::SkeletonRenderable>() : nullptr;
    if (skeleton)
        skeleton->SetAnimation(0, animation, true);
}

void LoopingProp::Shutdown()
{
    skeleton = nullptr;
}

void LoopingProp::WriteJson(Json::Value& json)
{
    json[type] = 0;
}
