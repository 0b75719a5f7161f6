// Level 2-1 played from its start to its exit by a recorded run: the first mushroom
// jellied from afar and walked through, the roller shot before it sees the hero, the
// split step and the ledges climbed, the spike field crossed platform by platform and
// past the flashing enemy, the second roller and mushroom dealt with the same way, the
// high wall climbed on a jelly at the feet, and the last clone shot on the top floor.
// The camera keeps its height in this level, so each pointer below aims level with the
// hero's chest on one floor height.
#include "Playthrough/PlaythroughFixture.h"

namespace
{
    // Level with the chest of a hero standing at height 0, 3 and 17.5, the camera 90
    // units across.
    constexpr Pointer LevelAt0{1280, 542};
    constexpr Pointer LevelAt3{1280, 499};
    constexpr Pointer LevelAt17{1280, 293};

    constexpr int GoLevel2_2Request = 6;

    ActionRows Level2_1Run()
    {
        ActionRows run(LevelAt3);
        // Jelly the mushroom from beyond its reach, walk through it, shoot the roller.
        run.Right(67).Wait(15).Jelly(LevelAt0, 60).Right(73).Wait(10, LevelAt0).Shoot(LevelAt0, 5).Wait(110);
        // Up the split step to the checkpoint.
        run.Right(47).JumpRight(21).Wait(30).JumpRight(20).Wait(30);
        // Ledge to ledge up to the upper floor.
        run.Left(6).JumpRight(33).Wait(30);
        run.Left(2).JumpRight(33).Wait(30);
        run.Left(2).JumpRight(27).Wait(30);
        run.JumpRight(40).Right(20);
        // Down to the lower floor, past the checkpoint, to the spike field.
        run.Right(135);
        // Platform to platform, past the flashing enemy at the end of the third.
        run.JumpRight(25).Wait(30);
        run.JumpRight(30).Wait(30);
        run.Right(18).JumpRight(40).Wait(30);
        run.JumpRight(30).Wait(30);
        run.Right(10).JumpRight(25).Wait(30);
        run.Right(40);
        // Under the first clone's ledge; shoot the roller from beyond its sight.
        run.Right(67).Wait(10, LevelAt3).Shoot(LevelAt3, 5).Wait(110);
        // Jelly the second mushroom from afar and walk through it, past the mother.
        run.Right(53).Wait(10, LevelAt3).Jelly(LevelAt3, 75).Right(180);
        // Past the checkpoint to the high wall; a jelly at the feet throws the hero up.
        run.Right(120).JellyStraightDown().Right(60).Wait(20);
        // Up the two ledges to the top floor.
        run.Right(25).JumpRight(33).Wait(30);
        run.Left(5).JumpRight(33).Wait(30);
        run.Left(2).JumpRight(40).Wait(10);
        // The last clone, then the exit.
        run.Wait(10, LevelAt17).Shoot(LevelAt17, 8).Right(150);
        return run;
    }
}

using Level2_1Playthrough = PlaythroughFixture;

TEST_F(Level2_1Playthrough, TheRecordedRunReachesTheExitAndLevel2_2)
{
    ASSERT_TRUE(Enter(Level2_1State));
    exitRequest = GoLevel2_2Request;
    AddRows(Level2_1Run());

    const std::vector<Stage> stages = {
        {"up the split step", HeroPast(53.0f, 2.9f), 650},
        {"up the ledges to the upper floor", HeroPast(90.0f, 10.9f), 350},
        {"over the spike field", HeroPast(197.0f, 2.9f), 550},
        {"past the second mushroom", HeroPast(290.0f, 2.9f), 700},
        {"over the high wall", HeroPast(335.0f, 10.9f), 300},
        {"up to the top floor", HeroPast(375.0f, 17.4f), 300},
        {"through the exit", StateLeft(Level2_1State), 400},
    };
    ASSERT_NO_FATAL_FAILURE(PlayThroughTheExit("2-1", stages, Level2_2State, "2_2_Level"));
    EXPECT_LE(stepsRun, 2900);
    // Fair: a death here restarts the whole level, and the run never needed one.
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_GT(heroRecord.lowestLife, 30);
}
