/*
 * Changes the aim and zoom of the follow camera while the player is in the area. A touch writes
 * the displacement and zoom request straight into camera_move_comp, records the box and sets
 * active; from then on Update checks the player's position until he has left, then restores the
 * follow's defaults and requests the zoom-back. The component never moves the camera itself, so
 * without a camera_move_comp it only tracks entry and exit.
 */
#include "Game/Cameras/dramatic_camera_effect.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/World/ComponentLookup.h"

#include <imgui.h>
#include <json/json.h>

#include <cmath>

void dramatic_camera_effect::Initialize()
{
    // The area is seen only through the camera's reaction, never drawn.
    if (owner)
    {
        owner->RemoveComponent("Sprite");
        owner->AddComponent("RigidBody");
        owner->AddComponent("BoxCollider");
    }
    cameraObject = GameStateManager::FindObjectByName("CameraGO");
    follow = ComponentOf<camera_move_comp>(cameraObject, "camera_move_comp");
    player = GameStateManager::FindObjectByName("player");
    cameraTransform = cameraObject ? cameraObject->transform : nullptr;
    playerTransform = player ? player->transform : nullptr;
    transform = owner ? owner->transform : nullptr;
    // Looked up after the collider was added above, so an area whose file lists none can still get
    // its size.
    collider = ComponentOf<Engine::physics::BoxCollider>(owner, "BoxCollider");
    boxWidth = collider ? collider->Size.x : 0.0f;
    boxHeight = collider ? collider->Size.y : 0.0f;
    areaThreshold = boxWidth * boxHeight;
    playerCollider = ComponentOf<Engine::physics::BoxCollider>(player, "BoxCollider");
    playerHeight = playerCollider ? playerCollider->Size.y : 0.0f;
    active = false;
    applyDisplacement = true;
    applyZoom = true;
}

void dramatic_camera_effect::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    // The active test makes an entry count once. The displacement is added, not assigned, so a
    // second touch with the default -5 would take yOffset from 6 to 1 and then to -4.
    if (!collision || !collision->other || collision->other->tag != "player" || active)
        return;
    if (!applyDisplacement && !applyZoom)
        return;
    // The follow may have been added after this area started.
    follow = ComponentOf<camera_move_comp>(GameStateManager::FindObjectByName("CameraGO"), "camera_move_comp");
    if (follow && applyDisplacement)
    {
        follow->yOffset += displacementY;
        follow->lookAhead += displacementX;
    }
    if (follow && applyZoom)
    {
        follow->zoomOutRequested = true;
        follow->zoomValue = zoom_value;
    }
    if (transform)
        box.Record(transform->localPosition.x, transform->localPosition.y, boxWidth, boxHeight);
    // Replaces the plain area set by Initialize; from the first entry on, the threshold includes
    // the slack.
    areaThreshold = boxWidth * boxHeight + AreaSlack;
    active = true;
}

bool dramatic_camera_effect::PlayerHasLeft(float px, float py) const
{
    // Four triangles from the point to the box's sides; inside, they add up to the box.
    const float width = box.right - box.left;
    const float height = box.top - box.bottom;
    const float sum = std::fabs((box.top - py) * width / 2) + std::fabs((box.left - px) * height / 2) +
                      std::fabs((box.right - px) * height / 2) + std::fabs((box.bottom - py) * width / 2);
    // The margin makes the player go some way past the edge, so standing on the border does not
    // switch the camera back and forth. A 10 by 4 box has a threshold of 43, and 43 * 1.2 = 51.6;
    // a point level with the box and d beyond its right side sums to 40 + 4d, so it counts as gone
    // once d passes 2.9.
    return sum > areaThreshold * LeaveMargin;
}

void dramatic_camera_effect::Update()
{
    if (!active || !playerTransform)
        return;
    const glm::vec3& p = playerTransform->localPosition;
    if (!PlayerHasLeft(p.x, p.y + playerHeight / 2))
        return;
    if (follow)
    {
        // Back to the defaults, whatever the entry added.
        follow->lookAhead = camera_move_comp::DefaultLookAhead;
        follow->yOffset = camera_move_comp::DefaultYOffset;
        // Cancelled first, because camera_move_comp holds a zoom-back for as long as a zoom-out is
        // requested; a player who leaves early would otherwise see the view widen to its limit
        // before it narrows.
        follow->zoomOutRequested = false;
        follow->zoomBackRequested = true;
    }
    // Cleared even when there is no follow, so the next touch counts as a new entry.
    active = false;
}

void dramatic_camera_effect::Shutdown()
{
    cameraObject = nullptr;
    follow = nullptr;
    player = nullptr;
    cameraTransform = nullptr;
    playerTransform = nullptr;
    transform = nullptr;
    collider = nullptr;
    playerCollider = nullptr;
}

void dramatic_camera_effect::ReadJson(Engine::JsonCursor& it)
{
    // Values are paired with fields by position, in the sorted order of the names WriteJson uses.
    Engine::ReadJsonFloat(it, displacementX);
    Engine::ReadJsonFloat(it, displacementY);
    Engine::ReadJsonFloat(it, zoom_value);
}

void dramatic_camera_effect::WriteJson(Json::Value& json)
{
    Json::Value& me = json["dramatic_camera_effect"];
    me["displacementX"] = double(displacementX);
    me["displacementY"] = double(displacementY);
    me["zoom_value"] = double(zoom_value);
}

void dramatic_camera_effect::Inspect()
{
    ImGui::DragFloat("Displacement y", &displacementY, 0.5f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Displacement x", &displacementX, 0.5f, 0.0f, 0.0f, "%.3f");
    ImGui::DragFloat("Zoom", &zoom_value, 0.5f, 0.0f, 0.0f, "%.3f");
}
