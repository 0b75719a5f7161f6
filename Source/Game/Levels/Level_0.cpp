/*
 * Prepares the level with the shared entry steps, a lore component registration and a change to
 * the rolling guards, then keeps the aim sight updated. The player is found first because the aim
 * sight takes its transform.
 */
#include "Game/Levels/Level_0.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/World/ComponentLookup.h"
#include "Game/World/lore_comp.h"

void Level_0::Initialize()
{
    FindPlayer();
    CreateAimSight();
    ObjectFactory::Register<lore_comp>("lore_comp");
    ReleaseRollingGuard();
    WireCheckpoints();
    AddCameraFollow();
}

void Level_0::ReleaseRollingGuard()
{
    // The search does not stop at the first match, so every guard with this name is released.
    for (Engine::GameObject* object : GameStateManager::objects)
        if (object->name == "dozorBoio")
            if (auto* guard = ComponentOf<Armagedon>(object, "Armagedon"))
                guard->left = false;
}

void Level_0::Update()
{
    UpdateAimSight();
}
