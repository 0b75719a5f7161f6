/*
 * Starts the animations of two staged characters, takes the hero's starting jelly away and sets up
 * the aim sight and camera. A missing skeleton or shooting component skips just its own step.
 */
#include "Game/Levels/Level_Tutorial.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/World/ComponentLookup.h"

namespace
{
    Engine::SkeletonRenderable* SkeletonOf(const char* objectName)
    {
        return ComponentOf<Engine::SkeletonRenderable>(GameStateManager::FindObjectByName(objectName),
                                                       "SkeletonRenderable");
    }
}

void Level_Tutorial::Initialize()
{
    if (Engine::SkeletonRenderable* ally = SkeletonOf("PlimHeroNPC"))
        ally->PlayAnimation("Crossfire3");
    if (Engine::SkeletonRenderable* boss = SkeletonOf("BossIdle"))
    {
        boss->PlayAnimation("Silouette");
        // Set after the animation starts, so track 0 plays at normal speed.
        boss->SetTrackTimeScale(0, 1.0f);
    }
    // Needed before the jelly change and the aim sight, which both use the player.
    FindPlayer();
    if (auto* shoot = ComponentOf<player_shoot_comp>(player, "player_shoot_comp"))
    {
        // The hero starts without jelly here, but the file keeps the author's stock.
        player->KeepAuthoredSection("player_shoot_comp");
        shoot->max_amout_of_sticky_bullets = NoJelly;
    }
    CreateAimSight();
    AddCameraFollow();
}

void Level_Tutorial::Update()
{
    UpdateAimSight();
}
