/*
 * Checks how animations on several tracks combine into one pose. Each test gets a freshly loaded
 * skeleton from the fixture, puts animations on numbered tracks of the state, and steps time
 * forward before reading bones and slots back. Key values for rotation are offsets from the setup
 * pose, so the body bone, at 5 in the setup, shows 15 when "Body" gives 10. Tracks apply from the
 * lowest number up, and a later one replaces what an earlier one wrote to the same property.
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // "Body" and "Lean" both key the body bone; "Arm" keys the arm; "Aim" is keyed by nothing.
    const char* const TrackSkeleton = R"({ "skelData": 1,
        "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "rotation": 5 },
                   { "name": "arm", "parent": "root" }, { "name": "Aim", "parent": "root" } ],
        "slots": [ { "name": "gun", "bone": "arm" } ],
        "skins": { "default": { "gun": { "gun": { "path": "eye" } } } },
        "animations": {
            "Body": { "duration": 1, "bones": { "body": { "rotate": [ { "t": 0, "v": 10 }, { "t": 1, "v": 20 } ] } } },
            "Lean": { "duration": 1, "bones": { "body": { "rotate": [ { "t": 0, "v": -30 } ] } } },
            "Arm": { "duration": 1, "bones": { "arm": { "translate": [ { "t": 0, "x": 0 }, { "t": 1, "x": 8 } ] } },
                     "slots": { "gun": { "attachment": [ { "t": 0, "name": "gun" } ] } } } } })";

    // Loads the skeleton anew for each test and looks up the bones and the slot the tests read.
    // The pointers refer into l.skeleton, so they are valid only while that skeleton lives.
    struct TrackState : testing::Test
    {
        void SetUp() override
        {
            l = load(hooks, TrackSkeleton);
            // A fatal check, since the lookups below go through the skeleton and l.error holds the
            // reason for a failed load.
            ASSERT_NE(l.data, nullptr) << l.error;
            body = l.skeleton->findBone("body");
            arm = l.skeleton->findBone("arm");
            gun = l.skeleton->findSlot("gun");
        }

        FakeHooks hooks;
        SkeletonTest::Loaded l;
        skel::Bone* body = nullptr;
        skel::Bone* arm = nullptr;
        skel::Slot* gun = nullptr;
    };
}

TEST_F(TrackState, HigherTrackOverridesWhatALowerOneKeys)
{
    l.state->setAnimation(0, "Body", true);
    l.state->setAnimation(1, "Lean", true);
    l.step(0.5f);
    // The override replaces and does not add: "Body" alone would give +15 at 0.5 s, and only the
    // -30 of "Lean" remains.
    EXPECT_NEAR(body->rotation, 5 - 30, 1e-4f);
    l.state->clearTrack(1);
    // A step of zero seconds applies the state again without moving "Body" on, so it is still at
    // 0.5 s and its +15 shows.
    l.step(0);
    EXPECT_NEAR(body->rotation, 5 + 15, 1e-4f);
}

TEST_F(TrackState, ClearingATrackBringsItsPropertiesBackToTheSetupPose)
{
    l.state->setAnimation(2, "Arm", false);
    l.step(0.5f);
    // Half of the way from 0 to 8.
    EXPECT_NEAR(arm->x, 4, 1e-4f);
    EXPECT_EQ(gun->attachmentName, "gun");
    l.state->clearTrack(2);
    l.step(0.1f);
    EXPECT_FLOAT_EQ(arm->x, 0);
    // The slot has no attachment in the setup pose, so going back to it means an empty slot.
    EXPECT_EQ(gun->attachment, nullptr);
    EXPECT_EQ(l.state->getCurrent(2), nullptr);
}

TEST_F(TrackState, RotationWrittenByGameplayOnAnUnkeyedBoneSurvivesApply)
{
    skel::Bone* aim = l.skeleton->findBone("Aim");
    l.state->setAnimation(0, "Body", true);
    aim->rotation = 200;
    l.step(0.3f);
    EXPECT_FLOAT_EQ(aim->rotation, 200);
    // The bone's own rotation keeps the written 200, while the world rotation is reported as the
    // equal angle 200 - 360 = -160; the root adds no turn.
    EXPECT_NEAR(aim->getWorldRotationX(), -160, 1e-3f);
}

TEST_F(TrackState, TimeScaleFreezesOrSpeedsATrackAndANewEntryStartsAtOne)
{
    skel::TrackEntry* entry = l.state->setAnimation(0, "Body", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->timeScale, 1);
    entry->timeScale = 0;
    l.step(0.4f);
    EXPECT_NEAR(body->rotation, 15, 1e-4f);  // frozen at time 0
    entry->timeScale = 2;
    l.step(0.2f);
    // 0.2 s at scale 2 moves the track by 0.4 s, so the key value is 14 and the rotation 5 + 14.
    EXPECT_NEAR(body->rotation, 19, 1e-4f);  // 0.4 s into the animation
    EXPECT_FLOAT_EQ(entry->trackTime, 0.4f);
    // Setting the same animation again still makes a fresh entry: neither the scale of 2 nor the
    // 0.4 s played carries over.
    entry = l.state->setAnimation(0, "Body", true);
    EXPECT_FLOAT_EQ(entry->timeScale, 1);
    EXPECT_FLOAT_EQ(entry->trackTime, 0);
}

TEST_F(TrackState, AnyTrackNumberWorksAndBadRequestsChangeNothing)
{
    EXPECT_NE(l.state->setAnimation(500, "Lean", true), nullptr);
    // The track list grows to hold index 500, and the tracks below it that were never set read as
    // null.
    EXPECT_EQ(l.state->tracksCount(), 501);
    EXPECT_EQ(l.state->getCurrent(499), nullptr);
    l.step(0.1f);
    EXPECT_NEAR(body->rotation, -25, 1e-4f);

    EXPECT_EQ(l.state->setAnimation(-1, "Body", true), nullptr);
    EXPECT_EQ(l.state->setAnimation(500, "NoSuchAnimation", true), nullptr);
    // The refused request for an unknown name leaves "Lean" playing on its track.
    EXPECT_EQ(l.state->getCurrent(500)->animation, l.data->findAnimation("Lean"));
    l.state->clearTrack(7);  // an empty track
    l.state->clearTracks();
    EXPECT_EQ(l.state->tracksCount(), 0);
    l.step(0.1f);
    // Clearing all the tracks also returns the body bone to its setup rotation at the next step.
    EXPECT_FLOAT_EQ(body->rotation, 5);
}

TEST_F(TrackState, ManyStackedTracksApplyInOrder)
{
    // Gameplay that plays animation after animation on new tracks stacks hundreds of them.
    for (int track = 0; track < 600; ++track)
        l.state->setAnimation(track, track % 2 ? "Lean" : "Body", true);
    l.step(0.5f);
    // If tracks added up, 300 times +15 and 300 times -30 would end at -4495.
    EXPECT_NEAR(body->rotation, -25, 1e-4f);  // the last track, 599, plays "Lean"
}

TEST_F(TrackState, StateOfOtherDataLeavesASkeletonAlone)
{
    FakeHooks otherHooks;
    auto other = load(otherHooks, TrackSkeleton);
    ASSERT_NE(other.data, nullptr);
    other.state->setAnimation(0, "Lean", true);
    // Both skeletons come from the same text, yet each load makes its own data. The state is
    // matched by that data and not by equal names, so "Lean" does not turn this body bone to -25.
    other.state->apply(*l.skeleton);
    EXPECT_FLOAT_EQ(body->rotation, 5);
}
