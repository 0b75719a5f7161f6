// Level files, archetypes and the editor make every game component by its type name.
#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/GameComponents.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Both loops of the test walk this list, so a name added here is checked for creation and for
    // removal alike. A registered type that is left out goes unnoticed, so a new component needs
    // its line here, spelled and cased exactly as it is registered.
    const char* const GameComponentNames[] = {
        "player_movement_comp", "player_shoot_comp", "bullet_logic_comp", "sticky_bullet_logic_comp",
        "powerful_bullet_logic_comp", "player_life_system_comp", "ground_detection_comp",
        "playervsEnemiesEventHandler", "player_recharge_comp", "check_player_actions_comp", "check_jelly_actions",
        "add_player_comps", "parallax_comp", "camera_shake_comp", "check_blarg_actions", "mother_termita_actions",
        "dramatic_camera_effect", "camera_move_comp", "PlimClone", "PlimClone_shoot_comp",
        "PlimClone_Sticky_Bullets", "PlimCloneActions", "mushroomComp", "check_mushroom_actions",
        "check_armagedon_actions", "Blarg", "lore_comp", "checkpoint_logic_comp", "OptimizationLayers", "pause_menu",
        "rat", "focus", "robot", "Button", "plant_1", "zFishplant", "zMushplant", "Hologram", "zAllyDead",
        "zAllyAlive", "flashiBOI_comp", "check_flashBOI_actions", "Boss_Logic_Hori", "Boss_Logic_Vert", "Boss_Shoot",
        "Check_Boss_Actions_Hori", "Check_Boss_Actions_Vert", "enemy1_movement_comp", "enemy1_comp",
        "child_enemy_comp", "life_comp", "Armagedon", "check_termita_actions", "ChangeLayer",
        "CinematicEndingTutorial", "FadeInOut", "Credits", "Beam_Logic",
    };
}

TEST(GameComponentRegistry, EveryGameTypeIsMadeUnderItsNameAndRemovedAtExit)
{
    RegisterGameComponents();
    for (const char* name : GameComponentNames)
    {
        // The pointer owns what the factory makes and deletes it at the end of each pass. The cast
        // below gives null both when nothing was made and when the object is no component, so one
        // assertion covers both cases.
        std::unique_ptr<Engine::FBase> made(ObjectFactory::Create(name));
        auto* component = dynamic_cast<Engine::Component*>(made.get());
        ASSERT_NE(component, nullptr) << name;
        EXPECT_TRUE(component->active) << name;
        EXPECT_EQ(component->owner, nullptr) << name;
    }
    // Asked while the registry is still full, this shows that null is the answer for an unknown
    // name, which the last loop relies on.
    EXPECT_EQ(ObjectFactory::FindCreator("training_dummy_comp"), nullptr) << "no game type of that name";
    UnregisterGameComponents();
    for (const char* name : GameComponentNames)
        EXPECT_EQ(ObjectFactory::FindCreator(name), nullptr) << name;
}
