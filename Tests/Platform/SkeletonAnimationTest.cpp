/*
 * Checks what a single animation does to a bone or a slot at a given time. Most tests apply the
 * animation directly at a chosen time, and the last one plays it through the state to cover
 * looping and the end of an entry. Keys are relative to the setup pose: rotation and translation
 * are added to it, and scale is multiplied with it. Because of that, the expected values below
 * already contain the setup of bone "b".
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // One bone keyed by every timeline kind, and a slot whose attachment changes.
    const char* const KeyedSkeleton = R"({ "skelData": 1,
        "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 1, "y": 2, "rotation": 10,
                                           "scaleX": 2, "scaleY": 1 } ],
        "slots": [ { "name": "eye", "bone": "b", "attachment": "open" } ],
        "skins": { "default": { "eye": { "open": { "path": "eye" }, "shut": { "path": "body" } } } },
        "animations": {
            "Move": { "duration": 2, "bones": { "b": {
                "rotate": [ { "t": 0, "v": 0 }, { "t": 1, "v": 90 } ],
                "translate": [ { "t": 0.5, "x": 0, "y": 0, "curve": "stepped" }, { "t": 1.5, "x": 10, "y": -4 } ],
                "scale": [ { "t": 0, "x": 1, "y": 1 }, { "t": 1, "x": 2, "y": 3 } ] } } },
            "Wrap": { "bones": { "b": { "rotate": [ { "t": 0, "v": 170 }, { "t": 1, "v": -170 } ] } } },
            "Blink": { "duration": 1, "slots": { "eye": { "attachment": [ { "t": 0.5, "name": "shut" },
                                                                         { "t": 0.8, "name": null } ] } } } } })";
}

// Samples "Move" between, on and outside its keys. At 0.25 s the rotation is 10 + 22.5 = 32.5,
// scaleX is 2 * 1.25 = 2.5 and scaleY is 1 * 1.5 = 1.5. Translation is stepped, so it stays at the
// setup (1, 2) until 1.5 s and then jumps to (1 + 10, 2 - 4) = (11, -2).
TEST(SkeletonAnimation, BoneTimelinesSampleLinearSteppedAndOutsideTheirKeys)
{
    FakeHooks hooks;
    auto l = load(hooks, KeyedSkeleton);
    ASSERT_NE(l.data, nullptr) << l.error;
    const skel::Animation& move = *l.data->findAnimation("Move");
    skel::Bone& b = *l.skeleton->findBone("b");
    struct Case
    {
        float time;
        float rotation, x, y, scaleX, scaleY;
    };
    const Case cases[] = {
        {0.0f, 10, 1, 2, 2, 1},        // translate before its first key takes the first value
        {0.25f, 32.5f, 1, 2, 2.5f, 1.5f},
        {0.5f, 55, 1, 2, 3, 2},
        {1.0f, 100, 1, 2, 4, 3},       // stepped key holds until the next one
        {1.49f, 100, 1, 2, 4, 3},
        {1.5f, 100, 11, -2, 4, 3},     // reached the last key
        {5.0f, 100, 11, -2, 4, 3},     // after the last key: the last value
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        // Each case starts from the setup pose, so its result does not depend on the case before
        // it.
        l.skeleton->setToSetupPose();
        move.apply(*l.skeleton, c.time);
        EXPECT_NEAR(b.rotation, c.rotation, 1e-3f);
        EXPECT_NEAR(b.x, c.x, 1e-4f);
        EXPECT_NEAR(b.y, c.y, 1e-4f);
        EXPECT_NEAR(b.scaleX, c.scaleX, 1e-4f);
        EXPECT_NEAR(b.scaleY, c.scaleY, 1e-4f);
    }
}

TEST(SkeletonAnimation, RotationTurnsTheShortWayAcrossHalfTurn)
{
    FakeHooks hooks;
    auto l = load(hooks, KeyedSkeleton);
    ASSERT_NE(l.data, nullptr) << l.error;
    skel::Bone& b = *l.skeleton->findBone("b");
    // 170 -> -170 goes through 180 (20 degrees), not back through 0 (340 degrees).
    l.data->findAnimation("Wrap")->apply(*l.skeleton, 0.5f);
    // The middle of the 20 degree turn is 170 + 10 = 180, added to the setup rotation of 10. The
    // sum is not folded back below 180.
    EXPECT_NEAR(b.rotation, 10 + 180, 1e-3f);
    l.data->findAnimation("Wrap")->apply(*l.skeleton, 0.25f);
    // A quarter of the turn is 5 degrees, which gives 175 before the setup rotation is added.
    EXPECT_NEAR(b.rotation, 10 + 175, 1e-3f);
}

// Before its first key at 0.5 s the timeline writes nothing, unlike the bone timelines, which take
// their first value there. A key with a null name empties the slot, which then has an empty name
// and no attachment.
TEST(SkeletonAnimation, AttachmentTimelineLeavesTheSlotBeforeItsFirstKeyThenSwapsAndEmpties)
{
    FakeHooks hooks;
    auto l = load(hooks, KeyedSkeleton);
    ASSERT_NE(l.data, nullptr) << l.error;
    const skel::Animation& blink = *l.data->findAnimation("Blink");
    skel::Slot& eye = *l.skeleton->findSlot("eye");
    const std::pair<float, const char*> cases[] = {{0.2f, "open"}, {0.5f, "shut"}, {0.7f, "shut"}, {0.9f, ""}};
    for (const auto& [time, name] : cases)
    {
        SCOPED_TRACE(time);
        // Puts "open" back. Without it, a time before the first key would show whatever the
        // previous case had left in the slot.
        l.skeleton->setSlotsToSetupPose();
        blink.apply(*l.skeleton, time);
        EXPECT_EQ(eye.attachmentName, name);
        EXPECT_EQ(eye.attachment == nullptr, std::string(name).empty());
    }
}

// A looping entry wraps the played time by the duration: 4.25 s becomes 0.25 s, where the rotation
// is 10 + 22.5. A non-looping one stops at 2 s and keeps that pose, even after 40 s.
TEST(SkeletonAnimation, LoopingWrapsAndNonLoopingHoldsTheLastPose)
{
    FakeHooks hooks;
    auto l = load(hooks, KeyedSkeleton);
    ASSERT_NE(l.data, nullptr) << l.error;
    skel::Bone& b = *l.skeleton->findBone("b");
    struct Case
    {
        bool loop;
        float played;
        float rotation;
    };
    // "Move" lasts 2 s; its rotation reaches +90 at 1 s and stays there.
    const Case cases[] = {
        {true, 0.5f, 55},  {true, 2.5f, 55}, {true, 4.25f, 32.5f},
        {false, 0.5f, 55}, {false, 2.5f, 100}, {false, 40.0f, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " played " << c.played);
        // Setting the animation again starts a new entry at time 0, so c.played is the whole time
        // played in this case.
        l.state->setAnimation(0, "Move", c.loop);
        l.step(c.played);
        EXPECT_NEAR(b.rotation, c.rotation, 1e-3f);
        // Only a non-looping entry becomes complete, once its 2 s have passed; a looping one does
        // not, however long it plays.
        EXPECT_EQ(l.state->getCurrent(0)->isComplete(), !c.loop && c.played >= 2);
        ASSERT_NE(l.state->getCurrent(0), nullptr);  // a finished entry stays on its track
    }
}
