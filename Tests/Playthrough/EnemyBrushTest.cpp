// The damage tables of the levels against the way each enemy hurts: a brush of a
// quarter of a second (15 steps of contact) with any enemy costs the hero at most a
// third of its life. There is no invulnerability window, so an enemy that hurts on
// every contact frame must do little damage a frame. The hero is held on the enemy's
// collider for the whole brush, after the level has run long enough for every enemy's
// attack clock to be ready. One row per level and kind of enemy that hurts by touch.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
    struct Brush
    {
        int state;
        const char* level;  // for the test's name
        const char* kind;   // for the test's name
        const char* enemy;  // the level's object of that kind
    };

    constexpr int BrushSteps = 15;
    // Long enough for the slowest attack clock (the flying enemy's 4000 ms).
    constexpr int SettleSteps = 300;
    // The hero's collider centre sits this far above its position.
    constexpr float HeroCentreHeight = 0.8f;

    void PrintTo(const Brush& brush, std::ostream* out)
    {
        *out << brush.enemy << " in " << brush.level;
    }

    std::string BrushName(const ::testing::TestParamInfo<Brush>& info)
    {
        return std::string(info.param.level) + "_" + info.param.kind;
    }
}

class EnemyBrush : public PlaythroughFixture, public ::testing::WithParamInterface<Brush>
{
public:
    // The clones hurt only with their shots and the flasher not by touch, so neither
    // has a row; nor has 2-2's flyer, which the clone beside it stuns with its shots
    // as soon as the hero is there.
    static std::vector<Brush> Table()
    {
        return {
            {TutorialState, "Tutorial", "Flyer", "blarg"},
            {Level1_1State, "Level1_1", "Flyer", "blarg"},
            {Level1_1State, "Level1_1", "SecondFlyer", "blarg_1"},
            {Level1_1State, "Level1_1", "Mushroom", "mushroom"},
            {Level1_1State, "Level1_1", "Mother", "mother"},
            {Level1_1State, "Level1_1", "Roller", "dozorBoio"},
            {Level1_1State, "Level1_1", "SecondRoller", "roller"},
            {Level1_2State, "Level1_2", "Flyer", "blarg"},
            {Level1_2State, "Level1_2", "Mushroom", "mushroom"},
            {Level1_2State, "Level1_2", "Roller", "roller"},
            {Level2_1State, "Level2_1", "Flyer", "blarg"},
            {Level2_1State, "Level2_1", "Mother", "mother"},
            {Level2_1State, "Level2_1", "Mushroom", "mushroom"},
            {Level2_1State, "Level2_1", "SecondMushroom", "mushroom_1"},
            {Level2_1State, "Level2_1", "Roller", "roller"},
            {Level2_2State, "Level2_2", "Mushroom", "mushroom"},
            {Level2_2State, "Level2_2", "Roller", "roller"},
        };
    }

protected:
    // The hero put on the enemy's collider, at rest.
    static void HoldHeroOn(Engine::GameObject* enemy)
    {
        auto* box = enemy->GetComponent<Engine::physics::BoxCollider>();
        const glm::vec2 centre = box ? box->Centre() : glm::vec2(enemy->transform->localPosition);
        Engine::GameObject* hero = Hero();
        hero->transform->localPosition = glm::vec3(centre.x, centre.y - HeroCentreHeight, 0.0f);
        if (auto* body = hero->GetComponent<Engine::physics::RigidBody>())
            body->velocity = glm::vec3(0.0f);
    }
};

TEST_P(EnemyBrush, CostsAtMostAThirdOfTheHerosLife)
{
    ASSERT_TRUE(Enter(GetParam().state));
    Steps(SettleSteps);
    ASSERT_NE(HeroLife(), nullptr);
    const int before = HeroLife()->currentLife;
    ASSERT_EQ(before, player_life_system_comp::FullLife) << "hurt before the brush";

    for (int i = 0; i < BrushSteps; ++i)
    {
        Engine::GameObject* enemy = Named(GetParam().enemy);
        ASSERT_NE(enemy, nullptr);
        HoldHeroOn(enemy);
        Steps(1);
    }

    const int lost = before - HeroLife()->currentLife;
    EXPECT_GT(lost, 0) << "the brush never touched";
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_FALSE(HeroLife()->dead);
    EXPECT_LE(lost, player_life_system_comp::FullLife / 3);
    RecordProperty("lost", lost);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBrush, ::testing::ValuesIn(EnemyBrush::Table()), BrushName);
