/*
 * Update runs the follow and then the zoom, two independent steps that share no state. Other
 * components steer both by changing the public offsets, switches and zoom requests, which take
 * effect the next time Update runs. Initialize looks up the owner, the player and the current
 * camera; without one of them, the step that needs it does nothing. It also gives the objects
 * tagged as drama or lore their components.
 */
#include "Game/Cameras/camera_move_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Cameras/dramatic_camera_effect.h"
#include "Game/Cameras/player_facing.h"

#include <vector>

void camera_move_comp::Initialize()
{
    lookAhead = DefaultLookAhead;
    yOffset = DefaultYOffset;
    player = GameStateManager::FindObjectByName("player");
    transform = owner ? owner->transform : nullptr;
    playerTransform = player ? player->transform : nullptr;

    facing = 1.0f;
    if (!subscribed)
    {
        Engine::EventDispatcher::Subscribe<player_facing>(this);
        subscribed = true;
    }
    RegisterHandler(this, &camera_move_comp::OnPlayerFacing);

    camera = GraphicsManager::currentCamera;
    baseScale = BaseScale;
    zoomOutRequested = false;
    zoomBackRequested = false;

    // Registered ahead of WireLevelTriggers, which adds this component by the same name.
    ObjectFactory::Register<dramatic_camera_effect>("dramatic_camera_effect");
    WireLevelTriggers();
    following = true;
}

// Drama areas and lore pictures are marked by tag in the level files; the follow
// gives them their components, so the files need not list them.
void camera_move_comp::WireLevelTriggers()
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, "drama");
    for (Engine::GameObject* object : found)
        object->AddComponent("dramatic_camera_effect");
    found.clear();
    GameStateManager::FindObjectsByTag(found, "lore");
    for (Engine::GameObject* object : found)
        object->AddComponent("lore_comp");
}

void camera_move_comp::Update()
{
    Follow();
    Zoom();
}

void camera_move_comp::Follow()
{
    if (following && transform && playerTransform)
    {
        glm::vec3& at = transform->localPosition;
        const glm::vec3& target = playerTransform->localPosition;
        // Each update closes a tenth of the remaining gap, so the camera slows as it gets near.
        // With the player at x 10, facing right, and the camera at 0, the aim is 14 and x goes to
        // 1.4, then to 2.66.
        if (xFollow)
            at.x += (facing * lookAhead + target.x - at.x) * FollowFactor;
        if (yFollow)
            at.y += (target.y + yOffset - at.y) * FollowFactor;
    }
    xFollow = true;
    yFollow = true;
}

void camera_move_comp::Zoom()
{
    if (!camera)
        return;
    float& scale = camera->ScaleModication;
    if (zoomOutRequested)
    {
        // A negative zoomValue widens the view: -10 puts the limit at 65 + 10 = 75. Steps of 1.1
        // from 65 end near 76, because the test comes before the step, and the request is dropped
        // one update later.
        if (scale < baseScale - zoomValue)
            scale += ZoomStep;
        else
            zoomOutRequested = false;
    }
    // A zoom-out holds a running zoom-back until it is done.
    if (zoomBackRequested && !zoomOutRequested)
    {
        if (scale > baseScale)
            scale -= ZoomStep;
        else
            zoomBackRequested = false;
    }
}

void camera_move_comp::OnPlayerFacing(player_facing* event)
{
    facing = event->facing;
}

void camera_move_comp::Shutdown()
{
    // The dispatcher outlives the level: a later facing event must not reach us.
    if (subscribed)
    {
        Engine::EventDispatcher::Unsubscribe<player_facing>(this);
        subscribed = false;
    }
    player = nullptr;
    transform = nullptr;
    playerTransform = nullptr;
    camera = nullptr;
}
