/*
 * Adds the creators of the world components to the ObjectFactory under their type names and takes
 * them out again. Registering names each type in its own call, while removal walks a separate list
 * of strings, so the two have to be kept in step by hand.
 */
#include "Game/World/WorldComponents.h"

#include "Engine/Core/ObjectFactory.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Cameras/camera_shake_comp.h"
#include "Game/Cameras/dramatic_camera_effect.h"
#include "Game/World/ChangeLayer.h"
#include "Game/World/OptimizationLayers.h"
#include "Game/World/ParallaxByLayers.h"
#include "Game/World/checkpoint_logic_comp.h"
#include "Game/World/lore_comp.h"
#include "Game/World/parallax_comp.h"

namespace
{
    // A component registered below but left out here would not have its creator removed by
    // UnregisterWorldComponents.
    const char* const WorldComponentNames[] = {
        "parallax_comp", "camera_shake_comp",     "dramatic_camera_effect", "camera_move_comp", "lore_comp",
        "checkpoint_logic_comp", "OptimizationLayers", "ChangeLayer", "ParallaxByLayers",
    };
}

void RegisterWorldComponents()
{
    ObjectFactory::Register<parallax_comp>("parallax_comp");
    ObjectFactory::Register<camera_shake_comp>("camera_shake_comp");
    ObjectFactory::Register<dramatic_camera_effect>("dramatic_camera_effect");
    ObjectFactory::Register<camera_move_comp>("camera_move_comp");
    // A changed string would no longer match sections already saved, such as the one
    // lore_comp::WriteJson writes.
    ObjectFactory::Register<lore_comp>("lore_comp");
    ObjectFactory::Register<checkpoint_logic_comp>("checkpoint_logic_comp");
    ObjectFactory::Register<OptimizationLayers>("OptimizationLayers");
    ObjectFactory::Register<ChangeLayer>("ChangeLayer");
    // Level files may name it from start-up on; the experiment room registers it too.
    ObjectFactory::Register<ParallaxByLayers>("ParallaxByLayers");
}

void UnregisterWorldComponents()
{
    for (const char* name : WorldComponentNames)
        ObjectFactory::RemoveCreator(name);
}
