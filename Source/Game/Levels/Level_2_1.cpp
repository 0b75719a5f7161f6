/*
 * Sets the level up through the shared steps, rebuilds its camera effect areas, and holds the
 * camera to its fixed scale with vertical follow off. Those settings are applied again each frame,
 * on component pointers looked up anew, so a replaced component gets them too.
 */
#include "Game/Levels/Level_2_1.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/World/ComponentLookup.h"

#include <vector>

void Level_2_1::Initialize()
{
    FindPlayer();
    CreateAimSight();
    AddCameraFollow();
    // Must follow AddCameraFollow, which stores the camera object and adds the follow component.
    RefreshCameraParts();
    WeakenClones();
    WireCheckpoints();
    RebuildCameraEffectAreas();
}

void Level_2_1::RebuildCameraEffectAreas()
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, "camEffect");
    for (Engine::GameObject* area : found)
    {
        // The collider comes off before the body and goes back after it; the ghost flag is then
        // set on the new collider.
        area->RemoveComponent("BoxCollider");
        area->RemoveComponent("RigidBody");
        area->AddComponent("RigidBody");
        area->AddComponent("BoxCollider");
        if (auto* box = ComponentOf<Engine::physics::BoxCollider>(area, "BoxCollider"))
            box->Gosth = true;
    }
}

void Level_2_1::RefreshCameraParts()
{
    const bool live = cameraObject && GameStateManager::IsLive(cameraObject);
    follow = live ? ComponentOf<camera_move_comp>(cameraObject, "camera_move_comp") : nullptr;
    camera = live ? ComponentOf<Engine::Camera>(cameraObject, "Camera") : nullptr;
}

void Level_2_1::Update()
{
    RefreshCameraParts();
    if (follow)
        follow->yFollow = false;
    if (camera)
        camera->ScaleModication = CameraScale;
    UpdateAimSight();
}
