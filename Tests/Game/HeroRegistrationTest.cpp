// The hero's component types are made by the factory under their own names.
#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/GameComponents.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    // A plain function for each type, so its address fits the table below. A null object gives
    // false.
    template <typename T>
    bool Is(Engine::FBase* made)
    {
        return dynamic_cast<T*>(made) != nullptr;
    }

    // Each name is paired with a check for its exact type. This catches two hero names registered
    // the wrong way round, which a check for just any component would let through.
    const struct
    {
        const char* name;
        bool (*is)(Engine::FBase*);
    } HeroTypes[] = {
        {"player_movement_comp", &Is<player_movement_comp>},
        {"player_shoot_comp", &Is<player_shoot_comp>},
        {"bullet_logic_comp", &Is<bullet_logic_comp>},
        {"sticky_bullet_logic_comp", &Is<sticky_bullet_logic_comp>},
        {"powerful_bullet_logic_comp", &Is<powerful_bullet_logic_comp>},
        {"player_life_system_comp", &Is<player_life_system_comp>},
        {"ground_detection_comp", &Is<ground_detection_comp>},
        {"playervsEnemiesEventHandler", &Is<playervsEnemiesEventHandler>},
        {"player_recharge_comp", &Is<player_recharge_comp>},
        {"check_player_actions_comp", &Is<check_player_actions_comp>},
        {"check_jelly_actions", &Is<check_jelly_actions>},
        {"add_player_comps", &Is<add_player_comps>},
    };
}

TEST(HeroRegistration, EveryTypeIsMadeActiveAndOwnerlessUnderItsName)
{
    RegisterGameComponents();
    for (const auto& type : HeroTypes)
    {
        // Adds the type's name to each failure in this pass, since the assertions themselves don't
        // print it.
        SCOPED_TRACE(type.name);
        // The object is deleted at the end of the pass, while its creator is still registered.
        std::unique_ptr<Engine::FBase> made(ObjectFactory::Create(type.name));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(type.is(made.get()));
        auto* component = dynamic_cast<Engine::Component*>(made.get());
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->active);
        EXPECT_EQ(component->owner, nullptr);
    }
    // Has to come before the removal: after it this name would give null whatever the rule on case
    // is.
    EXPECT_EQ(ObjectFactory::FindCreator("Player_movement_comp"), nullptr) << "names are case-sensitive";

    UnregisterGameComponents();
    for (const auto& type : HeroTypes)
        EXPECT_EQ(ObjectFactory::FindCreator(type.name), nullptr) << type.name;
}

// Fixes the values a component has straight from the factory, before a level file or another
// component sets anything. A level that leaves a field out depends on them, so changing one here
// means looking at the levels too.
TEST(HeroRegistration, MadeComponentsHoldTheirCreationDefaults)
{
    RegisterGameComponents();
    std::unique_ptr<Engine::FBase> movement(ObjectFactory::Create("player_movement_comp"));
    auto* m = dynamic_cast<player_movement_comp*>(movement.get());
    // The level test counts on this speed: it expects 30 frames of running to cover 9 units.
    EXPECT_FLOAT_EQ(m->MoveSpeed, 0.3f);
    EXPECT_FLOAT_EQ(m->JumpForce, 10.0f);
    EXPECT_TRUE(m->grounded);
    // The hero begins facing left.
    EXPECT_EQ(m->facing, -1.0f);

    std::unique_ptr<Engine::FBase> shoot(ObjectFactory::Create("player_shoot_comp"));
    auto* s = dynamic_cast<player_shoot_comp*>(shoot.get());
    EXPECT_EQ(s->max_amout_of_sticky_bullets, 15);
    EXPECT_EQ(s->max_waitToRechargeSticky, 3000);

    std::unique_ptr<Engine::FBase> life(ObjectFactory::Create("player_life_system_comp"));
    auto* l = dynamic_cast<player_life_system_comp*>(life.get());
    EXPECT_EQ(l->maxLife, 10);
    EXPECT_EQ(l->currentLife, 10);
    // The level test waits 20 frames and then up to 80 more for the respawn, so a longer death
    // would need a longer wait there.
    EXPECT_EQ(l->deathFrames, 70);
    UnregisterGameComponents();
}
