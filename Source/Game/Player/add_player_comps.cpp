#include "Game/Player/add_player_comps.h"

#include "Engine/Core/GameObject.h"

namespace
{
    // In this order: later components find the earlier ones at Initialize, and the
    // earlier ones find the later ones on first use.
    const char* const HeroComponents[] = {
        "player_recharge_comp",      "player_shoot_comp",         "player_life_system_comp",
        "player_movement_comp",      "ground_detection_comp",     "check_player_actions_comp",
        "playervsEnemiesEventHandler",
    };
}

void add_player_comps::Initialize()
{
    if (!owner)
        return;
    for (const char* name : HeroComponents)
        owner->AddComponent(name);
}
