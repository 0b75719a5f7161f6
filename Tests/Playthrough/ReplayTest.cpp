/*
 * Checks InputReplay against whole game steps in the tutorial: a held key moves the hero, yet
 * counts as pressed on its first step only.
 */
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/InputManager.h"

// The tutorial's start, walked right for a second by a replayed table.
TEST_F(PlaythroughFixture, AReplayedWalkMovesTheHeroRight)
{
    ASSERT_TRUE(Enter(TutorialState));
    const float start = HeroPosition().x;
    InputReplay replay(std::vector<ReplayRow>{{60, {SDL_SCANCODE_D}}});
    // Finished needs one empty step after the 60 fed, which the bound of 100 leaves room for.
    PlayUntil([&] { return replay.Finished(); }, 100);
    EXPECT_GT(HeroPosition().x, start + 5.0f);
}

TEST_F(PlaythroughFixture, AKeyHeldOverManyStepsIsPressedOnlyOnTheFirst)
{
    ASSERT_TRUE(Enter(TutorialState));
    InputReplay replay(std::vector<ReplayRow>{{3, {SDL_SCANCODE_SPACE}}, {2, {}}});
    std::vector<bool> pressed;
    for (int i = 0; i < 5; ++i)
    {
        Steps(1);
        pressed.push_back(InputManager::keyPressed[SDL_SCANCODE_SPACE]);
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, false, false}));
}
