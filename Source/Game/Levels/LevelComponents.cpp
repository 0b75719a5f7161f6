/*
 * Adds nine component types to the object factory under their type names and removes them again by
 * name, so the factory can create them between the two calls.
 */
#include "Game/Levels/LevelComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Cutscenes/Beam_Logic.h"
#include "Game/Cutscenes/CinematicEndingTutorial.h"
#include "Game/World/Props/Hologram.h"
#include "Game/World/Props/LoopingProp.h"
#include "Game/World/Props/focus.h"
#include "Game/World/Props/zMushplant.h"

namespace
{
    // The removal loop reads this list, while registration spells out each type, since a template
    // argument cannot come from a string in it. A type added to one must be added to the other, or
    // its creator stays behind.
    const char* const LevelComponentNames[] = {
        "zAllyAlive", "zAllyDead", "zFishplant", "plant_1", "zMushplant",
        "Hologram",   "focus",     "Beam_Logic", "CinematicEndingTutorial",
    };
}

void RegisterLevelComponents()
{
    ObjectFactory::Register<zAllyAlive>("zAllyAlive");
    ObjectFactory::Register<zAllyDead>("zAllyDead");
    ObjectFactory::Register<zFishplant>("zFishplant");
    ObjectFactory::Register<plant_1>("plant_1");
    ObjectFactory::Register<zMushplant>("zMushplant");
    ObjectFactory::Register<Hologram>("Hologram");
    ObjectFactory::Register<focus>("focus");
    ObjectFactory::Register<Beam_Logic>("Beam_Logic");
    ObjectFactory::Register<CinematicEndingTutorial>("CinematicEndingTutorial");
}

void UnregisterLevelComponents()
{
    for (const char* name : LevelComponentNames)
        ObjectFactory::RemoveCreator(name);
}
