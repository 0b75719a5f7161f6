// How loud an enemy sounds from its horizontal distance to the hero.
#include "Game/Enemies/EnemyVolume.h"

#include "Engine/Core/ATransformComp.h"

#include <gtest/gtest.h>

TEST(EnemyVolume, FallsWithDistanceAndHoldsBeyondHearing)
{
    const struct
    {
        float distance;
        float last;
        float volume;
    } cases[] = {
        {2, 0.3f, 2.0f},          // above 1 near the hero: the audio manager clamps it
        {-2, 0.3f, 2.0f},         // either side
        {4, 0.3f, 1.0f},
        {40, 0.3f, 0.1f},
        {44.9f, 0.3f, 1 / (44.9f * 0.25f)},
        {45, 0.3f, 0.3f},         // out of hearing: the last value stays
        {-1000, 0.05f, 0.05f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(EnemySoundVolume(c.distance, c.last), c.volume) << "distance " << c.distance;
}

TEST(EnemyVolume, FromPositionsHoldsTheLastValueWithoutEitherOne)
{
    Engine::ATransformComp enemy, hero;
    enemy.localPosition = glm::vec3(10, 3, 0);
    hero.localPosition = glm::vec3(6, -8, 0);
    EXPECT_FLOAT_EQ(EnemySoundVolume(&enemy, &hero, 0.3f), 1.0f) << "only the horizontal distance counts";
    EXPECT_FLOAT_EQ(EnemySoundVolume(nullptr, &hero, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EnemySoundVolume(&enemy, nullptr, 0.3f), 0.3f);
}
