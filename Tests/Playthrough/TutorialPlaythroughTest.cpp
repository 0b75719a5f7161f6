// The tutorial played to its end by a recorded run: over the first steps and pits,
// past the flying enemy with a few shots, the jelly gift, a jelly bounce up the
// 8-high wall, the water, the second spiked pit, and into the ship, whose flight
// reaches the exit trigger that changes the level to 1-1.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Game/Cutscenes/CinematicEndingTutorial.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"

namespace
{
    // Ahead of the hero at chest height: the hero faces right while it walks.
    constexpr Pointer Ahead{900, 360};
    // Well below the hero standing still with the camera settled: a jelly aimed there
    // drops at the hero's feet and bounces it up.
    constexpr Pointer Feet{580, 600};
    // The flying enemy at x 164, y 7 while the hero runs towards it.
    constexpr Pointer AtFlyer{896, 311};

    constexpr int TutorialSteps = 3200;
}

using TutorialPlaythrough = PlaythroughFixture;

TEST_F(TutorialPlaythrough, ARecordedRunReachesTheShipAndTheShipTakesTheHeroTo1_1)
{
    ASSERT_TRUE(Enter(TutorialState));
    ASSERT_NE(Hero(), nullptr);
    const int stepBound = TutorialSteps;

    // Up the 2-high step at x 50, over the 9-wide spiked pit at 68..77.
    PlayRows(ActionRows(Ahead).Right(200).JumpRight(68).JumpRight(66), stepBound);
    EXPECT_GT(HeroPosition().x, 78.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 2.0f, 0.05f) << Where();

    // Down to the floor and up the blocks at 113..117 (2 high, then 4).
    PlayRows(ActionRows(Ahead).Right(73).JumpRight(41).JumpRight(31), stepBound);
    EXPECT_GT(HeroPosition().x, 117.0f) << Where();

    // On past the flying enemy with four shots, through the jelly gift, up to the
    // foot of the 8-high wall at x 262.
    PlayRows(ActionRows(Ahead).Right(65).ShootRunning(AtFlyer, 4).Right(353), stepBound);
    EXPECT_NEAR(HeroPosition().x, 261.1f, 0.05f) << "stopped by the wall; " << Where();
    auto* shoot = Hero()->GetComponent<player_shoot_comp>();
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(shoot->max_amout_of_sticky_bullets, player_movement_comp::JellyAchieveStock)
        << "the jelly gift was taken";
    Engine::GameObject* flyerObject = Named("blarg");
    auto* flyerLife = flyerObject ? flyerObject->GetComponent<life_comp>() : nullptr;
    ASSERT_NE(flyerLife, nullptr);
    EXPECT_LT(flyerLife->life, 100) << "the shots hit the flying enemy";

    // A jelly at the feet bounces the hero over the wall; then down to the floor
    // beyond, where only the bounce could have brought it.
    PlayRows(ActionRows(Ahead).Wait(40).Jelly(Feet).Right(40, Feet).Right(196), stepBound);
    EXPECT_GT(HeroPosition().x, 300.0f) << Where();

    // Over the 7-wide water at 330..337, on to the 2.2-high platform at x 376.
    PlayRows(ActionRows(Ahead).JumpRight(401), stepBound);
    EXPECT_NEAR(HeroPosition().x, 375.1f, 0.05f) << "stopped by the platform; " << Where();

    // Onto the platform, then the spiked pit at 440..458 in two jumps by the
    // platform in its middle.
    PlayRows(ActionRows(Ahead).JumpRight(208).JumpRight(57).JumpRight(101), stepBound);
    EXPECT_GT(HeroPosition().x, 459.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f) << Where();

    // To the ship: from its trigger on the cutscene walks the hero in and flies off.
    AddRows(ActionRows(Ahead).Right(500));
    bool cutsceneLockedInput = false;
    bool doorOpened = false;
    bool flewAway = false;
    bool reachedFinalStretch = false;
    const int budget = stepBound - stepsRun;
    const int played = PlayUntil(
        [&] {
            if (GameStateManager::currentState != TutorialState)
                return true;
            cutsceneLockedInput = cutsceneLockedInput || InputManager::inputLocked;
            if (Engine::GameObject* trigger = Named("shipCall"))
                if (auto* cutscene = trigger->GetComponent<CinematicEndingTutorial>())
                {
                    doorOpened = doorOpened || cutscene->walkIn;
                    flewAway = flewAway || cutscene->flyAway;
                    reachedFinalStretch = reachedFinalStretch || cutscene->finalStretch;
                }
            return false;
        },
        budget);

    EXPECT_LT(played, budget) << "the ending did not come within the step bound; " << Where();
    EXPECT_TRUE(cutsceneLockedInput);
    EXPECT_TRUE(doorOpened);
    EXPECT_TRUE(flewAway);
    EXPECT_TRUE(reachedFinalStretch);
    ASSERT_EQ(GameStateManager::currentState, Level1_1State) << "after " << stepsRun << " steps; " << Where();
    EXPECT_EQ(GameStateManager::stateNames[Level1_1State], "1_1_Level");
    EXPECT_FALSE(InputManager::inputLocked) << "the new level gives the hero back its input";
    EXPECT_LE(stepsRun, stepBound);
    ReportRun("tutorial");
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_GT(heroRecord.lowestLife, 50);
}
