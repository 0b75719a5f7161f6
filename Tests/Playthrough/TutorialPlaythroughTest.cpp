// The tutorial played to its end by a recorded run: over the first steps and pits,
// past the flying enemy with a few shots, the jelly gift, a jelly bounce up the
// 8-high wall, the water, the second spiked pit, and into the ship, whose flight
// reaches the exit trigger that changes the level to 1-1.
#include "Playthrough/PlaythroughFixture.h"
#include "Playthrough/ReplayScript.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Game/Cutscenes/CinematicEndingTutorial.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"

using namespace Script;

namespace
{
    // The flying enemy at x 164, y 7 while the hero runs towards it.
    constexpr Pointer AtFlyer{896, 311};

    constexpr int TutorialSteps = 3200;
}

class TutorialPlaythrough : public PlaythroughFixture
{
protected:
    InputReplay replay;
};

TEST_F(TutorialPlaythrough, ARecordedRunReachesTheShipAndTheShipTakesTheHeroTo1_1)
{
    ASSERT_TRUE(Enter(TutorialState));
    ASSERT_NE(Hero(), nullptr);
    const int stepBound = TutorialSteps;

    // Up the 2-high step at x 50, over the 9-wide spiked pit at 68..77.
    replay.Add({Walk(200), WalkJump(), Walk(67), WalkJump(), Walk(65)});
    PlayRows(replay, stepBound);
    EXPECT_GT(HeroPosition().x, 78.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 2.0f, 0.05f) << Where();

    // Down to the floor and up the blocks at 113..117 (2 high, then 4).
    replay.Add({Walk(73), WalkJump(), Walk(40), WalkJump(), Walk(30)});
    PlayRows(replay, stepBound);
    EXPECT_GT(HeroPosition().x, 117.0f) << Where();

    // On past the flying enemy with four shots, through the jelly gift, up to the
    // foot of the 8-high wall at x 262.
    std::vector<ReplayRow> flyer{Walk(65)};
    Volley(flyer, AtFlyer, 4, true);
    flyer.push_back(Walk(353));
    replay.Add(flyer);
    PlayRows(replay, stepBound);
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
    replay.Add({Wait(40), Jelly(Feet), Walk(40, Feet), Walk(196)});
    PlayRows(replay, stepBound);
    EXPECT_GT(HeroPosition().x, 300.0f) << Where();

    // Over the 7-wide water at 330..337, on to the 2.2-high platform at x 376.
    replay.Add({WalkJump(), Walk(400)});
    PlayRows(replay, stepBound);
    EXPECT_NEAR(HeroPosition().x, 375.1f, 0.05f) << "stopped by the platform; " << Where();

    // Onto the platform, then the spiked pit at 440..458 in two jumps by the
    // platform in its middle.
    replay.Add({WalkJump(), Walk(207), WalkJump(), Walk(56), WalkJump(), Walk(100)});
    PlayRows(replay, stepBound);
    EXPECT_GT(HeroPosition().x, 459.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f) << Where();

    // To the ship: from its trigger on the cutscene walks the hero in and flies off.
    replay.Add({Walk(500)});
    bool cutsceneLockedInput = false;
    bool doorOpened = false;
    bool flewAway = false;
    bool reachedFinalStretch = false;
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
        stepBound - stepsRun);

    EXPECT_LT(played, stepBound) << Where();
    EXPECT_TRUE(cutsceneLockedInput);
    EXPECT_TRUE(doorOpened);
    EXPECT_TRUE(flewAway);
    EXPECT_TRUE(reachedFinalStretch);
    ASSERT_EQ(GameStateManager::currentState, Level1_1State) << "after " << stepsRun << " steps; " << Where();
    EXPECT_EQ(GameStateManager::stateNames[Level1_1State], "1_1_Level");
    EXPECT_FALSE(InputManager::inputLocked) << "the new level gives the hero back its input";
    EXPECT_LE(stepsRun, stepBound);
    RecordProperty("steps", stepsRun);
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_GT(heroRecord.lowestLife, 50);
}
