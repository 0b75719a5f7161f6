// Level 1-1 played to its exit by a recorded run: shots at the flying enemies and
// the two rolling guards, a jelly that makes the mushroom harmless, the spiked pit,
// the stairs of 2.2-high platforms, the water, a shot that keeps the mother from
// giving birth and a jump over her, then a jelly bounce up the 8-high wall to the
// exit, which changes the level to 1-2.
#include "Playthrough/PlaythroughFixture.h"

#include "Engine/Core/GameObject.h"
#include "Game/Enemies/life_comp.h"

namespace
{
    // Ahead of the hero at chest height: the hero faces right while it walks.
    constexpr Pointer Ahead{900, 360};
    // Well below the hero standing still with the camera settled: a jelly aimed there
    // drops at the hero's feet and bounces it up.
    constexpr Pointer Feet{580, 600};
    // Targets on the screen, each where the camera has it at that moment of the run.
    constexpr Pointer AtFirstFlyer{896, 330};   // x 48, y 6, while the hero walks at it
    constexpr Pointer AtMushroom{916, 458};     // level with the mushroom at x 90, standing at x 67
    constexpr Pointer AtGuard{955, 449};        // a rolling guard 13 ahead, standing
    constexpr Pointer AtLedgeFlyer{730, 301};   // x 226, y 15 from x 212, the camera zoomed out
    constexpr Pointer AtMother{955, 458};       // the mother 22 ahead, standing

    constexpr int Level1_1Steps = 2900;
    constexpr int GoLevel1_2Request = 4;
}

class Level1_1Playthrough : public PlaythroughFixture
{
protected:
    static int LifeOf(const char* name)
    {
        Engine::GameObject* object = Named(name);
        auto* life = object ? object->GetComponent<life_comp>() : nullptr;
        return life ? life->life : -1;
    }

    // Each phase must play out all its rows within what is left of the level's bound.
    void Play(const ActionRows& rows)
    {
        const int budget = Level1_1Steps - stepsRun;
        EXPECT_LT(PlayRows(rows, budget), budget) << "over the step bound; " << Where();
    }
};

TEST_F(Level1_1Playthrough, ARecordedRunReachesTheExitAndTheExitChangesTheLevelTo1_2)
{
    ASSERT_TRUE(Enter(Level1_1State));
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(HeroLife(), nullptr);
    exitRequest = GoLevel1_2Request;

    // Shots at the flying enemy while walking at it, then up the 2-high step at x 60.
    Play(ActionRows(Ahead).Right(140).ShootRunning(AtFirstFlyer, 4).Right(35).JumpRight(37));
    EXPECT_LT(LifeOf("blarg"), 100) << "the shots hit the flying enemy";
    EXPECT_GT(HeroPosition().x, 62.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 2.0f, 0.05f) << Where();

    // A jelly at the mushroom: while it is jellied it neither slows nor hurts, and the
    // hero walks through it; then over the spiked pit at 108..117.
    Play(ActionRows(Ahead).Wait(60, AtMushroom).Jelly(AtMushroom).Wait(20, AtMushroom).Right(130).JumpRight(61));
    EXPECT_GT(HeroPosition().x, 118.0f) << Where();
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f) << Where();
    EXPECT_NEAR(HeroLife()->respawnPosition.x, 124.0f, 0.01f) << "the checkpoint after the pit";

    // The rolling guard at x 158 stands 18 high: shot down from beyond its reach.
    Play(ActionRows(Ahead).Right(69).Wait(30, AtGuard).Shoot(AtGuard, 5).Wait(155, AtGuard));
    EXPECT_EQ(Named("dozorBoio"), nullptr) << "the guard is gone";

    // Against the first platform, then up the stairs of 2.2-high steps to the ledge.
    ActionRows stairs(Ahead);
    stairs.Right(110).JumpRight(25).Wait(14);
    for (int step = 0; step < 2; ++step)
        stairs.JumpRight(30).Wait(14);
    Play(stairs.JumpRight(54));
    EXPECT_NEAR(HeroPosition().y, 8.5f, 0.05f) << "on the ledge; " << Where();

    // Shots at the flying enemy that dives from above the ledge.
    Play(ActionRows(Ahead).Wait(4, AtLedgeFlyer).Shoot(AtLedgeFlyer, 4));
    EXPECT_LT(LifeOf("blarg_1"), 100) << "the shots hit the second flying enemy";

    // Down from the ledge, the checkpoint before the second rolling guard, which is
    // shot down as the first one.
    Play(ActionRows(Ahead).Right(213).Wait(30, AtGuard).Shoot(AtGuard, 5).Wait(150, AtGuard));
    EXPECT_EQ(Named("roller"), nullptr) << "the second guard is gone";
    EXPECT_NEAR(HeroLife()->respawnPosition.x, 262.0f, 0.01f) << "the checkpoint before the water";

    // Over the 9-wide water at 304..313, past the checkpoint beyond it.
    Play(ActionRows(Ahead).Right(83).JumpRight(143));
    EXPECT_GT(HeroPosition().x, 340.0f) << Where();
    EXPECT_NEAR(HeroLife()->respawnPosition.x, 318.0f, 0.01f) << "the checkpoint after the water";

    // A shot at the mother from outside her range holds off her next birth; a jump
    // over her, and on to the foot of the 8-high wall at x 392.
    Play(ActionRows(Ahead)
             .Wait(20, AtMother)
             .Click(AtMother)
             .Wait(13, AtMother)
             .Click(AtMother)
             .Wait(2, AtMother)
             .Right(50)
             .JumpRight(201));
    EXPECT_NEAR(HeroPosition().x, 391.1f, 0.05f) << "stopped by the wall; " << Where();

    // A jelly at the feet bounces the hero up the wall; on to the exit.
    Play(ActionRows(Ahead).Wait(40).Jelly(Feet).Right(60, Feet).Right(200));
    EXPECT_GT(HeroPosition().x, 440.0f) << Where();
    EXPECT_NEAR(HeroLife()->respawnPosition.x, 414.0f, 0.01f) << "the checkpoint on top of the wall";

    ASSERT_NO_FATAL_FAILURE(PlayThroughTheExit(
        "1-1", {{"through the exit", StateLeft(Level1_1State), Level1_1Steps - stepsRun}}, Level1_2State, "1_2_Level"));
    EXPECT_LE(stepsRun, Level1_1Steps);
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_GT(heroRecord.lowestLife, 50);
}
