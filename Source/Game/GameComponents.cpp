/*
 * Connects component names to the types they create, so that components can be asked for by name.
 * RegisterGameComponents calls one function per family and UnregisterGameComponents calls their
 * counterparts; the hero's family is handled here, while the others come from the included
 * headers. Registration has to come before the first object that needs a component by its name.
 */
#include "Game/GameComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/Clone/CloneComponents.h"
#include "Game/Bosses/BossComponents.h"
#include "Game/Enemies/EnemyComponents.h"
#include "Game/Enemies/SpawnerComponents.h"
#include "Game/Levels/LevelComponents.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Player/add_player_comps.h"
#include "Game/Player/bullet_logic_comp.h"
#include "Game/Player/check_jelly_actions.h"
#include "Game/Player/check_player_actions_comp.h"
#include "Game/Player/ground_detection_comp.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/playervsEnemiesEventHandler.h"
#include "Game/Player/powerful_bullet_logic_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"
#include "Game/World/WorldComponents.h"

namespace
{
    // The hero's components, in registration order.
    void RegisterHeroComponents()
    {
        // The strings have to match those used elsewhere: the mushroom, for one, finds the hero's
        // movement by "player_movement_comp".
        ObjectFactory::Register<player_movement_comp>("player_movement_comp");
        ObjectFactory::Register<player_shoot_comp>("player_shoot_comp");
        ObjectFactory::Register<bullet_logic_comp>("bullet_logic_comp");
        ObjectFactory::Register<sticky_bullet_logic_comp>("sticky_bullet_logic_comp");
        ObjectFactory::Register<powerful_bullet_logic_comp>("powerful_bullet_logic_comp");
        ObjectFactory::Register<player_life_system_comp>("player_life_system_comp");
        ObjectFactory::Register<ground_detection_comp>("ground_detection_comp");
        ObjectFactory::Register<playervsEnemiesEventHandler>("playervsEnemiesEventHandler");
        ObjectFactory::Register<player_recharge_comp>("player_recharge_comp");
        ObjectFactory::Register<check_player_actions_comp>("check_player_actions_comp");
        ObjectFactory::Register<check_jelly_actions>("check_jelly_actions");
        ObjectFactory::Register<add_player_comps>("add_player_comps");
    }

    // Repeats the twelve names registered above, because RemoveCreator is given a name and not a
    // type. A component added to one list must be added to the other, or its creator stays
    // registered after UnregisterHeroComponents.
    const char* const HeroComponentNames[] = {
        "player_movement_comp",      "player_shoot_comp",         "bullet_logic_comp",
        "sticky_bullet_logic_comp",  "powerful_bullet_logic_comp", "player_life_system_comp",
        "ground_detection_comp",     "playervsEnemiesEventHandler", "player_recharge_comp",
        "check_player_actions_comp", "check_jelly_actions",       "add_player_comps",
    };

    void UnregisterHeroComponents()
    {
        for (const char* name : HeroComponentNames)
            ObjectFactory::RemoveCreator(name);
    }
}

void RegisterGameComponents()
{
    RegisterBossComponents();
    RegisterMenuComponents();
    RegisterHeroComponents();
    RegisterEnemyComponents();
    RegisterSpawnerAndCritterComponents();
    RegisterCloneComponents();
    RegisterLevelComponents();
    RegisterWorldComponents();
}

// Removes the families in the same order as they were added, not in reverse. A family added to
// RegisterGameComponents needs its counterpart here as well.
void UnregisterGameComponents()
{
    UnregisterBossComponents();
    UnregisterMenuComponents();
    UnregisterHeroComponents();
    UnregisterEnemyComponents();
    UnregisterSpawnerAndCritterComponents();
    UnregisterCloneComponents();
    UnregisterLevelComponents();
    UnregisterWorldComponents();
}
