/*
 * Registers the clone's four component types with the object factory under fixed names, and
 * removes those creators again by the same names.
 */
#include "Game/Enemies/Clone/CloneComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/Clone/PlimCloneActions.h"
#include "Game/Enemies/Clone/PlimClone_Sticky_Bullets.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"

namespace
{
    // Must list the same names as RegisterCloneComponents; a name left out here would keep its
    // creator registered after UnregisterCloneComponents.
    const char* const CloneComponentNames[] = {
        "PlimClone",
        "PlimCloneActions",
        "PlimClone_shoot_comp",
        "PlimClone_Sticky_Bullets",
    };
}

void RegisterCloneComponents()
{
    ObjectFactory::Register<PlimClone>("PlimClone");
    ObjectFactory::Register<PlimCloneActions>("PlimCloneActions");
    ObjectFactory::Register<PlimClone_shoot_comp>("PlimClone_shoot_comp");
    ObjectFactory::Register<PlimClone_Sticky_Bullets>("PlimClone_Sticky_Bullets");
}

void UnregisterCloneComponents()
{
    for (const char* name : CloneComponentNames)
        ObjectFactory::RemoveCreator(name);
}
