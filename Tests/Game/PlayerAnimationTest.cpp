// Which skeletal animation the hero shows on each track for each state.
#include "HeroFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Game/Player/check_player_actions_comp.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"

#include <algorithm>

// Drives the hero's action component against a recording skeleton. A test sets the state flags of
// movement, life, recharge and shooting by hand, calls Drive and then checks which animation
// stands on which track: 0 for the body, 1 for the health overlay, 2 for the aiming arm. SetUp
// gets past the start-up wait and empties the call log, so that Count sees just what the test
// itself caused.
class HeroAnimation : public HeroFixture
{
protected:
    void SetUp() override
    {
        HeroFixture::SetUp();
        PointAt(-50.0f, 0.0f); // aims left, the way the hero faces at start
        Drive(12);             // the start-up wait
        skeleton->calls.clear();
    }

    // Runs only the driver, so that the states set by a test stay as they are.
    void Drive(int updates = 1)
    {
        for (int i = 0; i < updates; ++i)
            actions->Update();
    }

    // Sets the three flags together, so nothing is left over from an earlier state.
    void State(bool moving, bool jumpUsed, bool falling)
    {
        movement->moving = moving;
        movement->jumpUsed = jumpUsed;
        movement->falling = falling;
    }

    // Entries read like "set 0 Shot": the action, the track and the animation. Counting them shows
    // a restart that the current animation name alone would hide.
    int Count(const std::string& call) const
    {
        return int(std::count(skeleton->calls.begin(), skeleton->calls.end(), call));
    }
};

// Leaves out the wait that HeroAnimation performs in SetUp, so a test can watch it.
class HeroAnimationStart : public HeroFixture
{
};

TEST_F(HeroAnimationStart, WaitsTwelveUpdatesBeforeTouchingTheSkeleton)
{
    EXPECT_EQ(skeleton->track[1], "Health") << "the health overlay is set at once";
    EXPECT_EQ(skeleton->timeScale[1], 0.0f) << "and frozen";
    // The log already holds the calls that set up the health overlay, so the test compares against
    // this size and not against zero. The 13th update is the first to add to it.
    const size_t initial = skeleton->calls.size();
    for (int i = 0; i < 12; ++i)
        actions->Update();
    EXPECT_EQ(skeleton->calls.size(), initial);
    actions->Update();
    EXPECT_GT(skeleton->calls.size(), initial);
}

// The cases rise in priority: death over hurt, hurt over recharge, recharge over the movement
// states. The later ones switch on weaker states too, which then have to lose.
TEST_F(HeroAnimation, BodyTrackFollowsTheMovementState)
{
    const struct
    {
        const char* name;
        bool moving, jumpUsed, falling, recharging, hurt, dead;
        const char* body;
    } cases[] = {
        {"standing", false, false, false, false, false, false, "Idle"},
        {"running the way it aims", true, false, false, false, false, false, "Run Forward"},
        {"jumping", true, true, false, false, false, false, "Jump"},
        {"falling after a jump", false, true, true, false, false, false, "Falling"},
        {"recharging", false, false, false, true, false, false, "Recharge"},
        {"recharging beats running", true, false, false, true, false, false, "Recharge"},
        {"hurt beats recharging", false, false, false, true, true, false, "Damage"},
        {"dead beats everything", true, true, true, true, true, true, "death"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A restarted driver waits again, hence the 12 updates before each case. It also drops
        // what the previous case left running, such as a death or hurt animation.
        RestartActions();
        Drive(12);
        // A name no case expects, so that an animation left from the case before cannot pass for
        // the result.
        skeleton->current = "none";
        State(c.moving, c.jumpUsed, c.falling);
        recharge->activateRecharge = c.recharging;
        life->hurt = c.hurt;
        life->dead = c.dead;
        Drive();
        EXPECT_EQ(skeleton->current, c.body);
        life->hurt = life->dead = false;
        recharge->activateRecharge = false;
    }
}

// The hero runs forward when the sign of speed times facing matches the side it aims at. With
// speed -0.3, facing 1 and aim -50 both are negative, so it is forward; with facing -1 the product
// is positive and it runs backwards.
TEST_F(HeroAnimation, RunsForwardOrBackwardsByFacingAimAndSpeedSign)
{
    const struct
    {
        float speed, facing, aimX;
        bool pad;
        int stick;
        const char* body;
    } cases[] = {
        {0.3f, -1, -50, false, 0, "Run Forward"},    {0.3f, 1, 50, false, 0, "Run Forward"},
        {0.3f, -1, 50, false, 0, "Run Backwards"},   {0.3f, 1, -50, false, 0, "Run Backwards"},
        {-0.3f, -1, -50, false, 0, "Run Backwards"}, {-0.3f, 1, -50, false, 0, "Run Forward"},
        {0.3f, 1, 50, true, 0, "none"},             {0.3f, 1, 50, true, 1, "Run Forward"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.body) + " speed " + std::to_string(c.speed) + " facing " +
                     std::to_string(c.facing) + " aim " + std::to_string(c.aimX));
        PlugController(c.pad);
        // With a controller the stick gives the aiming side. Centred, it starts no run at all,
        // although the mouse points to the right in that case.
        InputManager::rightStickDirX = c.stick;
        movement->MoveSpeed = c.speed;
        movement->facing = c.facing;
        PointAt(c.aimX, 0.0f);
        State(true, false, false);
        skeleton->current = "none";
        Drive();
        EXPECT_EQ(skeleton->current, c.body);
    }
}

TEST_F(HeroAnimation, StandingShotPlaysShotAndHoldsTheArmBeforeIdle)
{
    State(false, false, false);
    Drive();
    ASSERT_EQ(skeleton->current, "Idle");
    shoot->shotFired = true;
    Drive();
    EXPECT_EQ(skeleton->current, "Shot");
    EXPECT_EQ(skeleton->track[2], "Aim Shot");
    EXPECT_FALSE(shoot->shotFired) << "the driver takes the shot flag";

    // Together with the 1 ms step below this makes exactly the 550 ms of the hold, so the two
    // checks stand on either side of its end.
    Step(1, 549);
    Drive();
    EXPECT_EQ(skeleton->current, "Shot") << "no idle during the 550 ms aim hold";
    EXPECT_EQ(skeleton->track[2], "Aim Shot");
    Step(1, 1);
    Drive();
    EXPECT_EQ(skeleton->track[2], "") << "the arm track is emptied";
    Drive();
    EXPECT_EQ(skeleton->current, "Idle");
}

// The shot must not interrupt the run: the arm goes on its own track, and the log proves that the
// body track was not given the shot even for a moment.
TEST_F(HeroAnimation, ShotWhileRunningShowsOnlyTheArm)
{
    State(true, false, false);
    Drive();
    ASSERT_EQ(skeleton->current, "Run Forward");
    shoot->shotFired = true;
    Drive();
    EXPECT_EQ(skeleton->current, "Run Forward");
    EXPECT_EQ(skeleton->track[2], "Aim Shot");
    EXPECT_EQ(Count("set 0 Shot"), 0);
}

TEST_F(HeroAnimation, AimingBoneFollowsTheAimAngle)
{
    PointAt(10.0f, 2.0f); // level with the aim origin, to the right: folded to 180
    State(false, false, false);
    Drive();
    EXPECT_GE(Count("bone AimingBone 180"), 1);
}

// The first update and the 74 of the loop make the 75 frames. The log has to contain a single
// start of the animation, because setting it again would begin it anew.
TEST_F(HeroAnimation, DeathShowsOnceForSeventyFiveFramesEvenWhenFalling)
{
    life->dead = true;
    movement->jumpUsed = movement->falling = true;
    Drive();
    EXPECT_EQ(skeleton->current, "death");
    EXPECT_EQ(Count("clear 1"), 1);
    EXPECT_EQ(Count("set 0 death"), 1);

    // The hero keeps dropping while it dies: the movement's fall samples must not
    // replace the death animation.
    for (int i = 0; i < 74; ++i)
    {
        // Called directly, as the movement would do while the hero drops.
        actions->PlayFalling();
        Drive();
        EXPECT_EQ(skeleton->current, "death");
    }
    EXPECT_EQ(Count("set 0 death"), 1);
    life->dead = false;
    // The 76th update still leaves the death playing, even though the hero is alive again. The
    // 77th ends it and puts back the frozen health overlay, which was cleared when the death
    // began.
    Drive();
    EXPECT_TRUE(actions->deathPlaying);
    Drive();
    EXPECT_FALSE(actions->deathPlaying);
    EXPECT_EQ(skeleton->track[1], "Health");
    EXPECT_EQ(skeleton->timeScale[1], 0.0f);
}

// Uses Step instead of Drive, so the real movement component notices the fall and tries to show
// it. The 30 frames lie within the 75 of the death.
TEST_F(HeroAnimation, DeathThroughTheRealMovementWhileFalling)
{
    life->dead = true;
    for (int i = 0; i < 30; ++i)
    {
        hero->transform->localPosition.y -= 0.5f; // falling into the pit
        Step();
        EXPECT_EQ(skeleton->current, "death") << "frame " << i;
    }
}

TEST_F(HeroAnimation, HurtRunsTheHealthOverlayForFiftyFrames)
{
    life->hurt = true;
    Drive();
    EXPECT_EQ(skeleton->current, "Damage");
    EXPECT_FLOAT_EQ(skeleton->timeScale[1], 1.5f);
    life->hurt = false;
    // The overlay outlives the hurt flag: it runs through these 50 updates, is frozen by the next
    // one, and the body returns to idle one update after that.
    Drive(50);
    EXPECT_FLOAT_EQ(skeleton->timeScale[1], 1.5f);
    EXPECT_EQ(skeleton->current, "Damage") << "the body stays hurt while the overlay runs";
    Drive();
    EXPECT_FLOAT_EQ(skeleton->timeScale[1], 0.0f);
    Drive();
    EXPECT_EQ(skeleton->current, "Idle");
}

TEST_F(HeroAnimation, ControllerShowsTheArmEveryFrame)
{
    PlugController();
    Drive(3);
    // No shot was fired, yet each of the three updates sets the arm again.
    EXPECT_EQ(Count("set 2 Aim Shot"), 3);
}
