// An enemy's life: damage, death, the spawner's child count, level files; and the
// smallest enemy body that turns bullet hits into damage.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/Blarg.h"
#include "Game/Enemies/MotherOfChildren.h"
#include "Game/Enemies/life_comp.h"

#include <json/json.h>

#include <vector>

namespace
{
    // Stands in for the spawner under the name a child's life looks for.
    struct CountingMother : Engine::ILogic, MotherOfChildren
    {
        void ChildDied() override { ++deaths; }
        int deaths = 0;
    };

    // Gives nullptr when the object has no life component, because dynamic_cast passes a null
    // pointer through.
    life_comp* LifeOf(const Engine::GameObject* object)
    {
        return dynamic_cast<life_comp*>(object->FindComponent("life_comp"));
    }
}

class EnemyLife : public EnemyFixture
{
protected:
    // The counter goes straight into the component list instead of through AddComponent, so its
    // owner is set by hand. The life reaches it through the mother object, which makes the
    // component name part of the set-up.
    CountingMother* GiveMother(life_comp* life)
    {
        Engine::GameObject* mother = Thing("mother", "enemy");
        auto* counter = new CountingMother;
        counter->owner = mother;
        mother->components.emplace_back("enemy1_comp", counter);
        life->mother = mother;
        return counter;
    }
};

TEST_F(EnemyLife, DamageAndDeathTable)
{
    struct Case
    {
        const char* what;
        // Inputs come first, what is expected after the last hit follows. The mother is told on
        // each hit that leaves life at zero or below, not once per death: 100 then 25 takes a
        // child to 0 and to -25, which she hears twice, while 25 then 100 crosses zero only on the
        // second hit.
        int startLife;
        std::vector<int> damages;
        bool destroyOnDeath;
        bool withMother;
        int life;
        bool dead;
        bool live;
        int motherHears;
    };
    const Case cases[] = {
        {"a hit it survives", 100, {30}, true, false, 70, false, true, 0},
        {"no damage still counts as a hit", 100, {0}, true, false, 100, false, true, 0},
        {"exactly zero kills", 100, {60, 40}, true, false, 0, true, false, 0},
        {"one above zero lives", 100, {99}, true, false, 1, false, true, 0},
        {"overkill", 100, {1000}, true, false, -900, true, false, 0},
        {"an enemy that sinks stays", 100, {100}, false, false, 0, true, true, 0},
        {"a child tells its mother", 100, {25, 100}, true, true, -25, true, false, 1},
        {"a dead child hit again tells her again", 100, {100, 25}, false, true, -25, true, true, 2},
        {"a clone's life of 30", 30, {5, 5, 5, 5, 5, 5}, true, false, 0, true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::GameObject* enemy = Thing("enemy", "enemy");
        enemy->AddComponent("life_comp");
        life_comp* life = LifeOf(enemy);
        ASSERT_NE(life, nullptr);
        EXPECT_EQ(life->life, life_comp::StartLife);
        life->life = c.startLife;
        life->destroyOnDeath = c.destroyOnDeath;
        CountingMother* mother = c.withMother ? GiveMother(life) : nullptr;
        // Making the objects may have raised this flag, so it is lowered here; if it is up
        // afterwards, the damage did it.
        GameStateManager::objectListChanged = false;

        for (int damage : c.damages)
            life->TakeDamage(damage);

        // An enemy that died is no longer live but still exists until the Step below, so its
        // component can be read.
        EXPECT_EQ(life->life, c.life);
        EXPECT_TRUE(life->hit);
        EXPECT_EQ(life->dead, c.dead);
        EXPECT_EQ(IsLive(enemy), c.live);
        if (c.dead && c.destroyOnDeath)
        {
            EXPECT_TRUE(GameStateManager::objectListChanged) << "the collision pass must stop delivering";
        }
        if (mother)
        {
            EXPECT_EQ(mother->deaths, c.motherHears);
        }
        // Clears out an enemy queued by this row before the next one is made.
        Step();
    }
}

// The mother object exists but has no component under the spawner's name. The failed lookup must
// not keep the child from dying and leaving.
TEST_F(EnemyLife, AMotherWithoutSpawnerIsIgnored)
{
    Engine::GameObject* enemy = Thing("enemy", "enemy");
    enemy->AddComponent("life_comp");
    life_comp* life = LifeOf(enemy);
    life->mother = Thing("not a spawner", "enemy");
    life->TakeDamage(200);
    EXPECT_TRUE(life->dead);
    EXPECT_FALSE(IsLive(enemy));
}

// A saved level lists "life_comp" after the enemy that owns it ("Blarg" sorts first), so
// the enemy initialises first; its choice to sink before leaving must survive that.
TEST_F(EnemyLife, LevelFilesGiveTheStartLifeAndKeepTheOwnersDeathChoice)
{
    using namespace EnemyLevel;
    const std::string folder = TempFolder();
    Json::Value level;
    // JSON objects keep their keys sorted, capitals first, so the components come as
    // "ATransformComp", "Blarg", "life_comp". For the walker, "enemy1_movement_comp" also sorts
    // before "life_comp".
    Json::Value flyer;
    flyer["ATransformComp"] = Transform({5, 5, 0});
    flyer["Blarg"] = 0;
    // Differs from the start life on purpose: both enemies must come out with 100, which shows
    // that the number in the file is not taken over.
    flyer["life_comp"]["life"] = 40;
    level["Flyer"] = Object("Flyer", "dummy", flyer);
    Json::Value body;
    body["ATransformComp"] = Transform({-5, 0, 0});
    body["enemy1_movement_comp"] = 0;
    body["life_comp"]["life"] = 40;
    level["Walker"] = Object("Walker", "dummy", body);
    Json::Value hero;
    hero["ATransformComp"] = Transform({0, 0, 0});
    level["player"] = Object("player", "player", hero);

    GameStateManager::LoadLevel(Write(level, folder + "/Enemies.json"));
    // The first pass checks the level as written, then saves it and loads the saved copy, so the
    // second pass runs the same checks on what the game itself wrote.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "as authored" : "after an editor save");
        // Loading replaces the objects, so they are looked up by name again in each pass, and once
        // more after the loop.
        Engine::GameObject* flying = GameStateManager::FindObjectByName("Flyer");
        Engine::GameObject* walker = GameStateManager::FindObjectByName("Walker");
        ASSERT_TRUE(flying && walker);
        ASSERT_TRUE(LifeOf(flying) && LifeOf(walker));
        ASSERT_NE(walker->FindComponent("enemy1_movement_comp"), nullptr);
        EXPECT_EQ(LifeOf(flying)->life, 100);
        EXPECT_EQ(LifeOf(walker)->life, 100);
        EXPECT_FALSE(LifeOf(flying)->destroyOnDeath) << "the flying enemy sinks before it leaves";
        EXPECT_TRUE(LifeOf(walker)->destroyOnDeath);
        EXPECT_EQ(walker->tag, "enemy");
        if (pass == 0)
        {
            ASSERT_TRUE(GameStateManager::SaveLevel(folder + "/Saved.json"));
            GameStateManager::LoadLevel(folder + "/Saved.json");
        }
    }
    Engine::GameObject* flying = GameStateManager::FindObjectByName("Flyer");
    // The choice shows in behaviour as well: the flyer is dead after this contact but still live,
    // because its life does not destroy it.
    HitBy(flying, "kill");
    EXPECT_TRUE(LifeOf(flying)->dead);
    EXPECT_TRUE(IsLive(flying));
}

class SmallestEnemy : public EnemyFixture
{
protected:
    // Only the movement component is added, so the life found here is one it brought along.
    void SetUp() override
    {
        EnemyFixture::SetUp();
        enemy = Enemy("enemy1_movement_comp");
        life = LifeOf(enemy);
        ASSERT_NE(life, nullptr);
    }
    Engine::GameObject* enemy = nullptr;
    life_comp* life = nullptr;
};

TEST_F(SmallestEnemy, ContactsByTag)
{
    EXPECT_EQ(enemy->tag, "enemy");
    const struct
    {
        const char* tag;
        int lifeAfter;
    } cases[] = {
        {"normal_bullet", 95}, {"powerful_bullet", 85}, {"player", 100}, {"sticky_bullet", 100}, {"ground", 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // One enemy takes all the contacts, so its life is refilled before each. A normal bullet
        // takes 5 and a powerful one 15; the other tags take nothing.
        life->life = 100;
        HitBy(enemy, c.tag);
        EXPECT_EQ(life->life, c.lifeAfter);
        EXPECT_TRUE(IsLive(enemy));
    }
}

// Seven times 5 and four times 15 make 95, which leaves 5. One more normal bullet lands on exactly
// zero, and that already kills.
TEST_F(SmallestEnemy, SevenShotsAndFourChargedShotsLeaveFive)
{
    for (int i = 0; i < 7; ++i)
        HitBy(enemy, "normal_bullet");
    for (int i = 0; i < 4; ++i)
        HitBy(enemy, "powerful_bullet");
    EXPECT_EQ(life->life, 5);
    EXPECT_FALSE(life->dead);
    HitBy(enemy, "normal_bullet");
    EXPECT_TRUE(life->dead);
    EXPECT_FALSE(IsLive(enemy));
}

// The enemy is removed directly and its life is left alone at 100, unlike the flashing enemy,
// which the same tag takes to 0.
TEST_F(SmallestEnemy, WaterRemovesItWithoutDamage)
{
    HitBy(enemy, "kill");
    EXPECT_FALSE(IsLive(enemy));
    EXPECT_EQ(life->life, 100);
}
