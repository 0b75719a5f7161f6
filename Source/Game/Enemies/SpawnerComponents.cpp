/*
 * Registers the creators for the spawning enemies and critters with the ObjectFactory, and removes
 * them by name. The two functions are a pair: the second undoes what the first did, using a list
 * of keys kept apart from the typed calls.
 */
#include "Game/Enemies/SpawnerComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/check_mushroom_actions.h"
#include "Game/Enemies/check_termita_actions.h"
#include "Game/Enemies/child_enemy_comp.h"
#include "Game/Enemies/enemy1_comp.h"
#include "Game/Enemies/mother_termita_actions.h"
#include "Game/Enemies/mushroomComp.h"
#include "Game/Enemies/rat.h"
#include "Game/Enemies/robot.h"

namespace
{
    // A new component needs an entry here as well as a Register call; with only the call, its
    // creator would outlive the unregistering.
    const char* const SpawnerAndCritterNames[] = {
        "enemy1_comp", "child_enemy_comp", "mother_termita_actions", "check_termita_actions",
        "mushroomComp", "check_mushroom_actions", "rat", "robot",
    };
}

void RegisterSpawnerAndCritterComponents()
{
    ObjectFactory::Register<enemy1_comp>("enemy1_comp");
    ObjectFactory::Register<child_enemy_comp>("child_enemy_comp");
    ObjectFactory::Register<mother_termita_actions>("mother_termita_actions");
    ObjectFactory::Register<check_termita_actions>("check_termita_actions");
    ObjectFactory::Register<mushroomComp>("mushroomComp");
    ObjectFactory::Register<check_mushroom_actions>("check_mushroom_actions");
    ObjectFactory::Register<rat>("rat");
    ObjectFactory::Register<robot>("robot");
}

void UnregisterSpawnerAndCritterComponents()
{
    for (const char* name : SpawnerAndCritterNames)
        ObjectFactory::RemoveCreator(name);
}
