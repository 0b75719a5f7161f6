// A quarter of a second (15 frames) in contact with a mushroom, the one enemy that hurts
// on every frame of contact, costs a hero at full life at most a third of it in the
// levels that have one: there is no invulnerability window, so the level's damage
// table has to keep the per-frame damage small.
#include "Support/LevelFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Game/Player/player_life_system_comp.h"

#include <ostream>
#include <string>

namespace
{
    struct Brush
    {
        int state;
        const char* enemy;
    };

    void PrintTo(const Brush& brush, std::ostream* os)
    {
        *os << brush.enemy << " in state " << brush.state;
    }

    std::string BrushName(const ::testing::TestParamInfo<Brush>& info)
    {
        return "State" + std::to_string(info.param.state) + "_" + info.param.enemy;
    }
}

class EnemyBrush : public LevelFixture, public ::testing::WithParamInterface<Brush>
{
};

TEST_P(EnemyBrush, AQuarterSecondOfContactCostsAtMostAThirdOfTheHerosLife)
{
    ASSERT_NE(Enter(GetParam().state), nullptr);
    Engine::GameObject* hero = Named("player");
    Engine::GameObject* enemy = Named(GetParam().enemy);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    auto* life = hero->GetComponent<player_life_system_comp>();
    ASSERT_NE(life, nullptr);

    // The hero stands against the enemy's side, on the same floor.
    const glm::vec3 at = enemy->transform->localPosition;
    hero->transform->localPosition = glm::vec3(at.x - 1.5f, at.y, hero->transform->localPosition.z);
    Frame(15);

    EXPECT_LT(life->currentLife, player_life_system_comp::FullLife) << "the brush never touched";
    EXPECT_FALSE(life->dead);
    EXPECT_GE(life->currentLife, player_life_system_comp::FullLife - player_life_system_comp::FullLife / 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyBrush,
                         ::testing::Values(Brush{6, "mushroom"}, Brush{7, "mushroom"}, Brush{7, "mushroom_1"}),
                         BrushName);
