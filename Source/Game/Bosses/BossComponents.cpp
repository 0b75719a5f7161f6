/*
 * Adds the boss component creators to the object factory and takes them out again by the same
 * names.
 */
#include "Game/Bosses/BossComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Bosses/Boss_Logic_Hori.h"
#include "Game/Bosses/Boss_Logic_Vert.h"
#include "Game/Bosses/Boss_Shoot.h"
#include "Game/Bosses/Check_Boss_Actions_Hori.h"
#include "Game/Bosses/Check_Boss_Actions_Vert.h"

namespace
{
    // Removal walks this list, so it has to hold each name registered below: a name missing here
    // would leave its creator in the factory.
    const char* const BossComponentNames[] = {
        "Boss_Logic_Hori", "Check_Boss_Actions_Hori", "Boss_Shoot", "Boss_Logic_Vert", "Check_Boss_Actions_Vert",
    };
}

void RegisterBossComponents()
{
    ObjectFactory::Register<Boss_Logic_Hori>("Boss_Logic_Hori");
    ObjectFactory::Register<Check_Boss_Actions_Hori>("Check_Boss_Actions_Hori");
    ObjectFactory::Register<Boss_Shoot>("Boss_Shoot");
    ObjectFactory::Register<Boss_Logic_Vert>("Boss_Logic_Vert");
    ObjectFactory::Register<Check_Boss_Actions_Vert>("Check_Boss_Actions_Vert");
}

void UnregisterBossComponents()
{
    for (const char* name : BossComponentNames)
        ObjectFactory::RemoveCreator(name);
}
