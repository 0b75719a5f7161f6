/*
 * Nudges the owner's transform once per player_facing event; Initialize subscribes and registers
 * the handler, and Shutdown ends the subscription and drops the transform.
 */
#include "Game/World/parallax_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Game/Cameras/player_facing.h"

void parallax_comp::Initialize()
{
    // A factor set before Initialize is lost here.
    factor = 0.0f;
    transform = owner ? owner->transform : nullptr;
    // Keeps a repeated Initialize from subscribing twice.
    if (!subscribed)
    {
        Engine::EventDispatcher::Subscribe<player_facing>(this);
        subscribed = true;
    }
    RegisterHandler(this, &parallax_comp::OnPlayerFacing);
}

void parallax_comp::OnPlayerFacing(player_facing* event)
{
    facing = event->facing;
    if (transform)
        transform->localPosition.x += facing * factor;
}

void parallax_comp::Shutdown()
{
    // Unsubscribed too: a facing event after the level must not write through a
    // dropped transform.
    if (subscribed)
    {
        Engine::EventDispatcher::Unsubscribe<player_facing>(this);
        subscribed = false;
    }
    transform = nullptr;
}
