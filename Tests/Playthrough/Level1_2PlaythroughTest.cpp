// Level 1-2 played from its start to its exit by a recorded run: the clones on their
// ledges shot down, the water crossed on its three rafts, the mushroom bounced over
// from jellies on the ledge above it, the spike pit jumped, the roller shot before it
// sees the hero, and the last high wall climbed on a jelly dropped at the feet.
#include "Playthrough/PlaythroughFixture.h"

namespace
{
    // The camera keeps about 4 units ahead of the hero and 6 above, 65 units across, so
    // each point lies at a fixed place relative to a hero who has stood still a moment.
    constexpr Pointer Ahead{1280, 420};
    // Level with the hero's chest, a few units ahead.
    constexpr Pointer Level{1122, 454};
    // Down and a little ahead: from the ledge above the mushroom the jellies stick on
    // the ledge's far end.
    constexpr Pointer DownAhead{778, 586};

    constexpr int GoLevel2_1Request = 5;

    ActionRows Level1_2Run()
    {
        ActionRows run(Ahead);
        // Onto the blocks and up to the first clone's ledge; shoot it there.
        run.Right(187).JumpRight(39).JumpRight(21).Wait(20, Level).Shoot(Level, 8);
        // Down to the shore, then raft to raft over the water.
        run.Right(80).JumpRight(51).JumpRight(30).Wait(20).JumpRight(45).Wait(10).JumpRight(61);
        // Past the checkpoint, onto the block and the second clone's ledge; shoot it.
        run.Right(19).JumpRight(39).JumpRight(22).Wait(20).Shoot(Level, 8);
        // Onto the high ledge; jellies on its far end throw the hero over the mushroom.
        run.Right(23).JumpRight(37).Wait(10).Jelly(DownAhead, 45).Right(8).JumpRight(71);
        // Up to the third clone's ledge; shoot it.
        run.JumpRight(19).Wait(30).Shoot(Level, 8);
        // Along the floor under the flashing enemy and over the spike pit.
        run.Right(160).JumpRight(61);
        // Past the checkpoint; shoot the roller from beyond its sight, let it sink away.
        run.Right(97).Wait(20, Level).Shoot(Level, 6).Wait(110);
        // To the high wall; a jelly at the feet throws the hero over it.
        run.Right(80).JellyStraightDown().Right(60);
        // The last clone, then the exit.
        run.Wait(20, Level).Shoot(Level, 8).Right(200);
        return run;
    }
}

using Level1_2Playthrough = PlaythroughFixture;

TEST_F(Level1_2Playthrough, TheRecordedRunReachesTheExitAndLevel2_1)
{
    ASSERT_TRUE(Enter(Level1_2State));
    exitRequest = GoLevel2_1Request;
    AddRows(Level1_2Run());

    const std::vector<Stage> stages = {
        {"over the first clone's ledge", HeroPast(80.0f, -0.5f), 600},
        {"across the water", HeroPast(135.0f, -0.5f), 400},
        {"over the mushroom", HeroPast(204.0f, -0.5f), 500},
        {"over the spike pit", HeroPast(272.0f, -0.5f), 450},
        {"over the high wall", HeroPast(335.0f, 7.5f), 500},
        {"through the exit", StateLeft(Level1_2State), 500},
    };
    ASSERT_NO_FATAL_FAILURE(PlayThroughTheExit("1-2", stages, Level2_1State, "2_1_Level"));
    EXPECT_LE(stepsRun, 2600);
    // Fair: the run never died on the way and kept some life in hand.
    EXPECT_EQ(heroRecord.deaths, 0);
    EXPECT_GT(heroRecord.lowestLife, 30);
}
