/*
 * Adds a group of enemy component types to the ObjectFactory and takes them out again.
 * Registration ties each type to a string key, while removal needs only the keys and walks a list
 * of them.
 */
#include "Game/Enemies/EnemyComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/Blarg.h"
#include "Game/Enemies/check_armagedon_actions.h"
#include "Game/Enemies/check_blarg_actions.h"
#include "Game/Enemies/check_flashBOI_actions.h"
#include "Game/Enemies/enemy1_movement_comp.h"
#include "Game/Enemies/flashiBOI_comp.h"
#include "Game/Enemies/life_comp.h"

namespace
{
    // Has to hold the same keys as the Register calls below. A type registered there but left out
    // here would keep its creator after UnregisterEnemyComponents has run.
    const char* const EnemyComponentNames[] = {
        "life_comp",   "enemy1_movement_comp",    "Blarg",          "check_blarg_actions",
        "Armagedon",   "check_armagedon_actions", "flashiBOI_comp", "check_flashBOI_actions",
    };
}

void RegisterEnemyComponents()
{
    ObjectFactory::Register<life_comp>("life_comp");
    ObjectFactory::Register<enemy1_movement_comp>("enemy1_movement_comp");
    ObjectFactory::Register<Blarg>("Blarg");
    ObjectFactory::Register<check_blarg_actions>("check_blarg_actions");
    ObjectFactory::Register<Armagedon>("Armagedon");
    ObjectFactory::Register<check_armagedon_actions>("check_armagedon_actions");
    ObjectFactory::Register<flashiBOI_comp>("flashiBOI_comp");
    ObjectFactory::Register<check_flashBOI_actions>("check_flashBOI_actions");
}

void UnregisterEnemyComponents()
{
    for (const char* name : EnemyComponentNames)
        ObjectFactory::RemoveCreator(name);
}
