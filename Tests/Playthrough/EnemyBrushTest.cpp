// The damage tables of the levels against the way each enemy hurts: a brush of a
// quarter of a second (15 steps of contact) with any enemy costs the hero at most a
// third of its life. There is no invulnerability window, so an enemy that hurts on
// every contact frame must do little damage a frame. The hero is held on the enemy's
// collider for the whole brush, after the level has run long enough for every enemy's
// attack clock to be ready.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_life_system_comp.h"

#include <ostream>

namespace
{
    struct Brush
    {
        int state;
        const char* enemy;
    };

    constexpr int BrushSteps = 15;
    // Long enough for the slowest attack clock (the flying enemy's 4000 ms).
    constexpr int SettleSteps = 300;
    // The hero's collider centre sits this far above its position.
    constexpr float HeroCentreHeight = 0.8f;

    void PrintTo(const Brush& brush, std::ostream* out)
    {
        *out << brush.enemy << " in state " << brush.state;
    }

    const Brush Brushes[] = {
        {4, "blarg"},  {5, "blarg"},  {5, "blarg_1"}, {5, "mushroom"},
        {5, "mother"}, {5, "dozorBoio"}, {5, "roller"},
    };
}

class EnemyBrush : public PlaythroughFixture, public ::testing::WithParamInterface<Brush>
{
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
    Engine::GameObject* enemy = Named(GetParam().enemy);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(HeroLife(), nullptr);
    const int before = HeroLife()->currentLife;

    for (int i = 0; i < BrushSteps; ++i)
    {
        enemy = Named(GetParam().enemy);
        ASSERT_NE(enemy, nullptr);
        HoldHeroOn(enemy);
        Steps(1);
    }

    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_LE(before - HeroLife()->currentLife, player_life_system_comp::FullLife / 3);
    RecordProperty("lost", before - HeroLife()->currentLife);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBrush, ::testing::ValuesIn(Brushes),
                         [](const ::testing::TestParamInfo<Brush>& info) {
                             return std::string(info.param.state == 4 ? "Tutorial_" : "Level1_1_") +
                                    info.param.enemy;
                         });
