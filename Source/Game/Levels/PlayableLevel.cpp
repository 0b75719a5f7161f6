#include "Game/Levels/PlayableLevel.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/life_comp.h"
#include "Game/World/ComponentLookup.h"

#include <cstdio>
#include <vector>

void PlayableLevel::FindPlayer()
{
    player = GameStateManager::FindObjectByName("player");
    // Replaced on every call, so without a player no transform from an earlier visit remains.
    playerTransform = player ? player->transform : nullptr;
    if (!player)
        std::printf("Level \"%s\" has no object named \"player\"\n", name.c_str());
}

void PlayableLevel::CreateAimSight()
{
    aim.playerTransform = playerTransform;
    aim.Create();
}

bool PlayableLevel::AddCameraFollow()
{
    cameraObject = GameStateManager::FindObjectByName("CameraGO");
    if (!cameraObject)
    {
        std::printf("Level \"%s\" has no object named \"CameraGO\"\n", name.c_str());
        return false;
    }
    cameraObject->AddComponent("camera_move_comp");
    return true;
}

void PlayableLevel::WireCheckpoints()
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, "checkpoint");
    for (Engine::GameObject* checkpoint : found)
        checkpoint->AddComponent("checkpoint_logic_comp");
}

void PlayableLevel::WeakenClones()
{
    std::vector<Engine::GameObject*> found;
    GameStateManager::FindObjectsByTag(found, "PlimClone");
    // Clones without a life component are left as they are.
    for (Engine::GameObject* clone : found)
        if (auto* life = ComponentOf<life_comp>(clone, "life_comp"))
            life->life = CloneLife;
}
