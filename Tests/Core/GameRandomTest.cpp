// Gameplay and effects are tuned for random values up to 32767, which glibc's rand passes.
#include "Engine/Core/GameRandom.h"
#include "Game/Cameras/camera_shake_comp.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(GameRandom, StaysInTheRangeTheGameIsTunedForAndShakesDrawFromIt)
{
    std::srand(7);
    int highest = 0;
    for (int i = 0; i < 100000; ++i)
    {
        const int value = Engine::GameRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Engine::GameRandomMax);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest, Engine::GameRandomMax / 2); // the whole range is used
    EXPECT_EQ(camera_shake_comp::random, &Engine::GameRandom);
}
