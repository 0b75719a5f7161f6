// The follow camera, the dramatic areas and the shake areas, headless; and one run
// of the real frame loop in which the camera follows a walking "player".
#include "Support/EngineFixture.h"
#include "Support/LevelJson.h"
#include "WorldFixture.h"

#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Cameras/camera_shake_comp.h"
#include "Game/Cameras/dramatic_camera_effect.h"
#include "Game/Cameras/player_facing.h"
#include "Support/GameHarness.h"

#include <json/json.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
    using LevelJson::Vec3;
    using LevelJson::Object;

    // A level with its camera and a player; the follow is added the way the level
    // states add it, after the level's objects exist.
    class CameraLevel : public WorldFixture
    {
    protected:
        // The camera starts at (0, 0) and the hero at (10, 0), so the first step of a follow
        // always has the same gap to close. No follow is added yet, since some tests need areas in
        // the level first.
        void SetUp() override
        {
            WorldFixture::SetUp();
            camera = WorldCamera();
            cameraObject = camera->owner;
            cameraObject->transform->localPosition = glm::vec3(0, 0, 10);
            hero = Player({10, 0});
        }

        // Call it after the level's areas have been made: the follow looks for areas tagged
        // "drama" when it is added and gives them their effect.
        void AddFollow()
        {
            cameraObject->AddComponent("camera_move_comp");
            follow = Find<camera_move_comp>(cameraObject, "camera_move_comp");
            ASSERT_NE(follow, nullptr);
        }

        glm::vec3 CameraAt() const { return cameraObject->transform->localPosition; }

        Engine::Camera* camera = nullptr;
        Engine::GameObject* cameraObject = nullptr;
        Engine::GameObject* hero = nullptr;
        camera_move_comp* follow = nullptr;
    };
}

TEST_F(CameraLevel, FollowClosesATenthOfTheGapToAPointAheadAndAbove)
{
    AddFollow();
    // Player still at (10, 0), facing right: the aim is (14, 6); after n frames the
    // gap left is 0.9^n of the start.
    struct Case
    {
        int frames;
    } cases[] = {{1}, {2}, {10}, {60}};
    int done = 0;
    for (const Case& c : cases)
    {
        // Runs only the frames still missing, since the camera is not put back between cases: 1,
        // then 1, 8 and 50 more.
        Step(c.frames - done);
        done = c.frames;
        // After 2 frames 0.81 of the gap is left, so the camera is at x 14 - 11.34 = 2.66 and y 6
        // - 4.86 = 1.14.
        const float left = std::pow(0.9f, float(c.frames));
        EXPECT_NEAR(CameraAt().x, 14.0f - 14.0f * left, 1e-3f) << c.frames << " frames";
        EXPECT_NEAR(CameraAt().y, 6.0f - 6.0f * left, 1e-3f) << c.frames << " frames";
        // The follow works on x and y only; a changed z would move the camera towards or away from
        // the level.
        EXPECT_FLOAT_EQ(CameraAt().z, 10.0f);
    }
}

TEST_F(CameraLevel, AClearedAxisSkipsExactlyOneStep)
{
    AddFollow();
    // The switch holds for one step and then turns itself back on, so a caller that wants to hold
    // an axis has to clear it before every step.
    follow->xFollow = false;
    Step();
    EXPECT_FLOAT_EQ(CameraAt().x, 0.0f);
    EXPECT_NEAR(CameraAt().y, 0.6f, 1e-5f);
    Step();
    // A tenth of the full 14 units, because x had not moved in the step before.
    EXPECT_NEAR(CameraAt().x, 1.4f, 1e-5f) << "the next step follows on x again";

    follow->yFollow = false;
    const float y = CameraAt().y;
    Step();
    EXPECT_FLOAT_EQ(CameraAt().y, y);
}

TEST_F(CameraLevel, NotFollowingHoldsTheCameraUntilSwitchedBackOn)
{
    AddFollow();
    EXPECT_TRUE(follow->following);
    // Unlike the switches for one axis, this one stays off until somebody sets it again.
    follow->following = false;
    Step(10);
    EXPECT_EQ(CameraAt(), glm::vec3(0, 0, 10));
    follow->following = true;
    Step();
    // The first step after ten held frames is the same 1.4 as from a fresh start: the lost time is
    // not made up.
    EXPECT_NEAR(CameraAt().x, 1.4f, 1e-5f);
}

TEST_F(CameraLevel, FacingEventTurnsTheLookAheadAndStopsReachingAShutDownFollow)
{
    AddFollow();
    EXPECT_FLOAT_EQ(follow->facing, 1.0f) << "nothing raises the event: the camera looks right";
    player_facing left(-1.0f);
    Engine::EventDispatcher::TriggerEvent(&left);
    // Checked without a frame in between, since the event reaches its listeners inside the
    // TriggerEvent call.
    EXPECT_FLOAT_EQ(follow->facing, -1.0f);
    Step(200);
    // Facing left puts the aim 4 units to the left of the player, at 10 - 4 = 6. After 200 steps
    // practically nothing of the gap is left.
    EXPECT_NEAR(CameraAt().x, 6.0f, 1e-3f);

    // After the level ends the dispatcher must not call it any more.
    follow->Shutdown();
    player_facing right(1.0f);
    Engine::EventDispatcher::TriggerEvent(&right);
    EXPECT_FLOAT_EQ(follow->facing, -1.0f);
}

TEST_F(CameraLevel, WithoutAPlayerTheCameraStandsStill)
{
    GameStateManager::DestroyObject(hero);
    // Gives the removal of the player a frame before the follow is added, so the follow starts in
    // a level without one.
    Step();
    AddFollow();
    Step(5);
    EXPECT_EQ(CameraAt(), glm::vec3(0, 0, 10));
}

TEST_F(CameraLevel, FollowGivesDramaAreasTheirEffectAndZoomsOnEntryAndBackOnExit)
{
    // Made before the follow, which hands out the effects when it is added.
    Engine::GameObject* drama = Area("Drama", "drama", {40, 0}, {10, 10});
    AddFollow();
    auto* effect = Find<dramatic_camera_effect>(drama, "dramatic_camera_effect");
    ASSERT_NE(effect, nullptr) << "tagged \"drama\": the follow adds the effect";
    EXPECT_EQ(drama->FindComponent("Sprite"), nullptr) << "the area is never drawn";
    EXPECT_FLOAT_EQ(camera->ScaleModication, 65.0f) << "test camera";

    // Collide only delivers the contact. The hero also has to stand inside, or the next frame's
    // leave test would end the effect at once.
    hero->transform->localPosition = glm::vec3(40, 0, 0);
    Collide(hero, drama);
    EXPECT_TRUE(effect->active);
    // The default of 6 less the 5 that the effect takes off on entry.
    EXPECT_FLOAT_EQ(follow->yOffset, 1.0f) << "the follow aims 5 lower";
    EXPECT_FLOAT_EQ(follow->lookAhead, 4.0f);
    EXPECT_TRUE(follow->zoomOutRequested);

    // 1.1 per frame from 65 to the first value not below 75.
    std::vector<float> scales;
    for (int i = 0; i < 14; ++i)
    {
        Step();
        scales.push_back(camera->ScaleModication);
    }
    // Nine steps give 65 + 9.9 = 74.9, still below 75, so a tenth is needed and the zoom ends at
    // 76. It goes past its goal by less than one step and is not cut back to it.
    EXPECT_NEAR(scales[0], 66.1f, 1e-4f);
    EXPECT_NEAR(scales[9], 76.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scales.back(), scales[9]) << "then it holds";
    // The request clears itself when the goal is reached, so later frames leave the scale alone.
    EXPECT_FALSE(follow->zoomOutRequested);

    // Standing in it: still inside. Clearly out: the offsets go back, the zoom too.
    Collide(hero, drama);
    EXPECT_FLOAT_EQ(follow->yOffset, 1.0f) << "a contact while inside adds nothing";
    hero->transform->localPosition = glm::vec3(80, 0, 0);
    Step();
    EXPECT_FALSE(effect->active);
    EXPECT_FLOAT_EQ(follow->lookAhead, 4.0f);
    EXPECT_FLOAT_EQ(follow->yOffset, 6.0f);
    Step(20);
    // Going back also stops at the first value not above 65. Rounding decides whether that is 65
    // itself or nearly a whole step lower, so the test allows a range one step wide.
    EXPECT_LE(camera->ScaleModication, 65.0f);
    EXPECT_GT(camera->ScaleModication, 65.0f - 1.1f - 1e-3f);
    EXPECT_FALSE(follow->zoomBackRequested);
}

TEST_F(CameraLevel, DramaExitRestoresTheDefaultOffsetsWhateverTheEntryAdded)
{
    Engine::GameObject* drama = Area("Drama", "drama", {40, 0}, {10, 10});
    AddFollow();
    auto* effect = Find<dramatic_camera_effect>(drama, "dramatic_camera_effect");
    effect->displacementX = 3.0f;
    effect->displacementY = 2.5f;
    // Makes the difference visible between setting and subtracting on exit. Entry adds 3 to this 1
    // and gives 4; subtracting would go back to 1, but exit sets the default of 4.
    follow->lookAhead = 1.0f; // as another area left it
    hero->transform->localPosition = glm::vec3(40, 0, 0);
    Collide(hero, drama);
    EXPECT_FLOAT_EQ(follow->lookAhead, 4.0f);
    EXPECT_FLOAT_EQ(follow->yOffset, 8.5f);
    // Leaves through the bottom this time, where the other test went out at the side.
    hero->transform->localPosition = glm::vec3(40, -30, 0);
    Step();
    EXPECT_FLOAT_EQ(follow->lookAhead, 4.0f);
    EXPECT_FLOAT_EQ(follow->yOffset, 6.0f);
}

TEST_F(CameraLevel, DramaWithBothSwitchesOffOrWithoutAFollowChangesNoFollowValues)
{
    Engine::GameObject* drama = Area("Drama", "drama", {40, 0}, {10, 10});
    AddFollow();
    auto* effect = Find<dramatic_camera_effect>(drama, "dramatic_camera_effect");
    // With neither effect wanted the contact is ignored altogether, and the area does not even
    // count as entered.
    effect->applyDisplacement = effect->applyZoom = false;
    Collide(hero, drama);
    EXPECT_FALSE(effect->active);
    EXPECT_FLOAT_EQ(follow->yOffset, 6.0f);
    EXPECT_FALSE(follow->zoomOutRequested);

    // Without a follow the box is still recorded, and leaving changes nothing either.
    cameraObject->RemoveComponent("camera_move_comp");
    effect->applyDisplacement = effect->applyZoom = true;
    // The hero is still at (10, 0), far from the area: entry goes by the contact alone, and the
    // position is looked at only in the next frame's leave test.
    Collide(hero, drama);
    EXPECT_TRUE(effect->active);
    // Half the width of 10 to the left of the centre at 40. The top is likewise half the height
    // above 0.
    EXPECT_FLOAT_EQ(effect->box.left, 35.0f);
    EXPECT_FLOAT_EQ(effect->box.top, 5.0f);
    hero->transform->localPosition = glm::vec3(100, 0, 0);
    Step();
    EXPECT_FALSE(effect->active);
}

// The box reaches from -5 to 5 on both axes. A point 2 units past a side still counts as inside
// and one 2.5 units past does not, so a player on the edge does not switch the zoom on and off.
TEST_F(CameraLevel, DramaLeaveTestNeedsThePlayerClearlyOutside)
{
    Engine::GameObject* drama = Area("Drama", "drama", {0, 0}, {10, 10});
    AddFollow();
    auto* effect = Find<dramatic_camera_effect>(drama, "dramatic_camera_effect");
    // The point tested is the player's centre lifted by half its height (1 here).
    struct Case
    {
        glm::vec2 player;
        bool left;
    } cases[] = {
        {{0, -1}, false},  // centre of the box
        {{4.9f, 3.9f}, false}, // inside, near a corner
        {{7, -1}, false},  // 2 past the side: within the margin
        {{8, -1}, true},   // 3 past the side
        {{0, 6.5f}, true}, // 2.5 above the top
        {{0, -9}, true},   // 3 below the bottom
    };
    for (const Case& c : cases)
    {
        // Puts the effect back to not entered, since a contact while inside does nothing and a
        // case that stayed in would spoil the next one.
        effect->active = false;
        hero->transform->localPosition = glm::vec3(0, 0, 0);
        Collide(hero, drama);
        ASSERT_TRUE(effect->active);
        hero->transform->localPosition = glm::vec3(c.player, 0);
        Step();
        EXPECT_EQ(!effect->active, c.left) << c.player.x << ", " << c.player.y;
    }
}

TEST_F(CameraLevel, ANewZoomOutHoldsARunningZoomBack)
{
    AddFollow();
    // Part of the way out, as if a zoom-back had been running for a while.
    camera->ScaleModication = 70.5f;
    follow->zoomBackRequested = true;
    Step();
    EXPECT_NEAR(camera->ScaleModication, 69.4f, 1e-4f);
    follow->zoomOutRequested = true;
    // A negative value widens the view. One step from 69.4 gives 70.5, and the request for the way
    // back stays set meanwhile.
    follow->zoomValue = -5.0f;
    Step();
    EXPECT_NEAR(camera->ScaleModication, 70.5f, 1e-4f) << "grows while the zoom-back waits";
    EXPECT_TRUE(follow->zoomBackRequested);
    Step(10);
    // From 70.5 at most six steps of 1.1 lead to 65 or below, so ten are enough to finish.
    EXPECT_LE(camera->ScaleModication, 65.0f) << "then the zoom-back goes on";
    EXPECT_FALSE(follow->zoomOutRequested);
    EXPECT_FALSE(follow->zoomBackRequested);
}

namespace
{
    // Scripted random draws, repeated in a cycle.
    std::vector<int> draws;
    size_t nextDraw = 0;
    int Scripted()
    {
        // Starts over at the end of the list, so one entry is enough for a constant draw. The list
        // must not be empty, or the remainder would divide by zero.
        return draws[nextDraw++ % draws.size()];
    }

    // A level with one shake area and no follow, so that any movement of the camera comes from the
    // shake. The random source is replaced for the length of each test.
    class ShakeArea : public CameraLevel
    {
    protected:
        void SetUp() override
        {
            CameraLevel::SetUp();
            // Every draw 0: each shaking frame moves the camera by +amplitude on both axes.
            draws = {0};
            nextDraw = 0;
            camera_shake_comp::random = &Scripted;
            hero->transform->localPosition = glm::vec3(0, 0, 0);
            NewArea(1);
        }

        // A fresh 10 x 10 area at the origin: 1 s shakes, 3 s between starts.
        void NewArea(int type)
        {
            // There is no old area on the first call, from SetUp. Later calls replace the area so
            // that nothing of its earlier shakes carries over.
            if (area)
                GameStateManager::DestroyObject(area);
            area = Area("Quake", "dummy", {0, 0}, {10, 10});
            area->AddComponent("camera_shake_comp");
            shake = Find<camera_shake_comp>(area, "camera_shake_comp");
            shake->shakeForce = 2.0f;
            shake->maxDuration = 1;
            shake->max_time_between_shake_editor = 3;
            SetType(type);
        }
        void TearDown() override
        {
            // The pointer is shared by all shake components, so tests that run later in the same
            // process would otherwise still get the scripted draws.
            camera_shake_comp::random = original;
            CameraLevel::TearDown();
        }

        void SetType(int type)
        {
            // The mode is a field of its own and does not follow when the type is assigned, so
            // both have to be set together.
            shake->type = type;
            shake->mode = camera_shake_comp::ModeOfType(type);
        }

        // Which of the next `frames` frames moved the camera.
        std::vector<bool> Run(int frames)
        {
            std::vector<bool> moved;
            for (int i = 0; i < frames; ++i)
            {
                const float x = CameraAt().x;
                Step();
                moved.push_back(CameraAt().x != x);
            }
            return moved;
        }

        static int Count(const std::vector<bool>& frames)
        {
            int n = 0;
            for (bool f : frames)
                n += f ? 1 : 0;
            return n;
        }

        // Moves the hero only; the area finds out in its next frame. Return likewise starts no
        // shake until a contact is delivered with Collide.
        void Leave() { hero->transform->localPosition = glm::vec3(50, 0, 0); }
        void Return() { hero->transform->localPosition = glm::vec3(0, 0, 0); }

        Engine::GameObject* area = nullptr;
        camera_shake_comp* shake = nullptr;
        // Set when the fixture is constructed, which is before SetUp puts the script in, so it
        // still holds the real source.
        int (*original)() = camera_shake_comp::random;
        // A 1 s shake, in 16 ms frames after the contact: the frames at 16..992 ms.
        static constexpr int ShakeFrames = 62;
    };
}

TEST(CameraShake, TypeGivesTheMode)
{
    struct Case
    {
        // Types 1 to 4 give modes 0 to 3. Any other number, negative ones too, falls back to mode
        // 3, the single shake.
        int type, mode;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 3}, {7, 3}, {-1, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(camera_shake_comp::ModeOfType(c.type), c.mode) << "type " << c.type;
}

TEST_F(ShakeArea, ShakeStepTakesItsSignsAndSizesFromFourDraws)
{
    // r1 odd: x backwards; r2 even: y forwards; r3 0 and r4 the largest draw.
    draws = {3, 4, 0, 32767};
    SetType(4);
    Collide(hero, area);
    const glm::vec3 before = CameraAt();
    Step();
    // With a force of 2 the smallest draw gives a step of 0.2 and the largest one of 0.4, so a
    // step lies between a tenth and a fifth of the force. The third draw sizes x and the fourth y.
    EXPECT_NEAR(CameraAt().x - before.x, -0.2f, 1e-5f);
    EXPECT_NEAR(CameraAt().y - before.y, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(CameraAt().z, before.z);
    // Four draws for one step, no more: an extra one would shift the script for all later frames.
    EXPECT_EQ(nextDraw, 4u);
}

TEST_F(ShakeArea, LeaveTestCountsTheBoxEdgeAsInside)
{
    SetType(1);
    // The contact records the area's box, which LeaveTest then compares with; no frame is run in
    // this test.
    Collide(hero, area);
    // The point tested is (x + the full width 2, y + half the height 1).
    struct Case
    {
        glm::vec2 player;
        bool left;
    } cases[] = {
        {{0, 0}, false},  {{3, 0}, false},    {{-7, 0}, false}, {{0, 4}, false},
        {{3.5f, 0}, true}, {{-7.5f, 0}, true}, {{0, 4.5f}, true}, {{0, -6.5f}, true},
    };
    for (const Case& c : cases)
    {
        hero->transform->localPosition = glm::vec3(c.player, 0);
        EXPECT_EQ(shake->LeaveTest(), c.left) << c.player.x << ", " << c.player.y;
    }
}

TEST_F(ShakeArea, OnceAndNotReuseShakesOnceForGood)
{
    // These three types all give the same mode, the last two through the fallback. Each gets a
    // fresh area because the one before is used up.
    for (int type : {4, 0, 7})
    {
        NewArea(type);
        Collide(hero, area);
        // 100 frames are 1.6 s, longer than the shake, so both its start and its end fall into the
        // run.
        EXPECT_EQ(Count(Run(100)), ShakeFrames) << "type " << type;
        Leave();
        Step();
        Return();
        Collide(hero, area);
        EXPECT_EQ(Count(Run(100)), 0) << "type " << type << " never again";
    }
}

TEST_F(ShakeArea, OnceAndReuseShakesAgainOnlyAfterAFrameOutside)
{
    SetType(2);
    Collide(hero, area);
    EXPECT_EQ(Count(Run(100)), ShakeFrames);
    Collide(hero, area);
    // The first shake is over, but the hero has not been out of the area, and a new contact alone
    // does not start another.
    EXPECT_EQ(Count(Run(100)), 0) << "still inside: not re-armed";

    Leave();
    // This frame is needed: the area sees the hero outside only while it updates, so going out and
    // back between two frames would change nothing.
    Step();
    Return();
    Collide(hero, area);
    EXPECT_EQ(Count(Run(100)), ShakeFrames);
}

TEST_F(ShakeArea, RepeatingModesStartAShakeEveryWaitWhileTheTargetStays)
{
    // The two repeating types, which behave alike as long as the hero stays; the tests further
    // down show how they differ when it leaves.
    for (int type : {1, 3})
    {
        NewArea(type);
        Collide(hero, area);
        // Shakes 1 s, waits until 3 s after the contact, shakes again.
        // The frame after 3 s starts the next shake, which moves from the frame after.
        const std::vector<bool> first = Run(188);
        EXPECT_EQ(Count(first), ShakeFrames) << "type " << type;
        EXPECT_TRUE(first[0] && first[ShakeFrames - 1] && !first[ShakeFrames] && !first.back());
        // One frame more than a shake lasts, to see it end as well.
        const std::vector<bool> second = Run(ShakeFrames + 1);
        EXPECT_EQ(Count(second), ShakeFrames) << "type " << type;
        EXPECT_TRUE(second[0] && !second.back());
        Leave();
        Step();
        Return();
        Run(300);
    }
}

TEST_F(ShakeArea, RepeatAndReuseStopsWhenTheTargetLeavesAndStartsOnReturn)
{
    SetType(1);
    Collide(hero, area);
    Run(10);
    Leave();
    // Leaving cuts a running shake short instead of letting it play out: only about 10 of its 62
    // frames have passed.
    Step(); // shakes once more, then finds the target gone
    EXPECT_FALSE(shake->shaking);
    // 300 frames are 4.8 s, longer than the 3 s between starts, so a repeat still waiting to
    // happen would show up here.
    EXPECT_EQ(Count(Run(300)), 0);
    Return();
    Collide(hero, area);
    // After a return the contact starts a whole new shake, not the rest of the broken one.
    EXPECT_EQ(Count(Run(100)), ShakeFrames);
}

TEST_F(ShakeArea, RepeatAndNotReuseStopsForGoodWhenTheTargetLeaves)
{
    SetType(3);
    Collide(hero, area);
    Run(10);
    Leave();
    Step();
    // The trigger is switched off as soon as the hero is found outside, so the contact below has
    // no effect.
    EXPECT_FALSE(shake->canTrigger);
    Return();
    Collide(hero, area);
    EXPECT_EQ(Count(Run(300)), 0);
}

TEST_F(ShakeArea, OtherTagsDoNotTriggerIt)
{
    // The hero is tagged "player", so its contact no longer fits.
    shake->target = "enemy";
    Collide(hero, area);
    EXPECT_EQ(Count(Run(100)), 0);
    Engine::GameObject* enemy = Thing("Blarg", "enemy");
    Collide(enemy, area);
    EXPECT_EQ(Count(Run(100)), ShakeFrames);
}

TEST(CameraEffectFiles, SectionsRoundTripAndTheShakeModeFollowsItsType)
{
    dramatic_camera_effect drama;
    drama.displacementX = 1.5f;
    drama.displacementY = -2.0f;
    // A value with a fraction, as is the shake's force below, so a reader or writer that cut it to
    // a whole number would be caught.
    drama.zoom_value = -12.5f;
    camera_shake_comp shake;
    shake.maxDuration = 2;
    shake.max_time_between_shake_editor = 5;
    shake.shakeForce = 3.5f;
    shake.target = "enemy";
    shake.type = 3;
    Json::Value file;
    // Both components write into the same object, each under its own name, as the components of
    // one level object do.
    drama.WriteJson(file);
    shake.WriteJson(file);
    EXPECT_TRUE(file["dramatic_camera_effect"]["zoom_value"].isDouble());
    EXPECT_TRUE(file["camera_shake_comp"]["shakeForce"].isDouble());

    dramatic_camera_effect dramaRead;
    Engine::JsonCursor d(file["dramatic_camera_effect"]);
    dramaRead.ReadJson(d);
    EXPECT_FLOAT_EQ(dramaRead.displacementX, 1.5f);
    EXPECT_FLOAT_EQ(dramaRead.displacementY, -2.0f);
    EXPECT_FLOAT_EQ(dramaRead.zoom_value, -12.5f);

    camera_shake_comp shakeRead;
    Engine::JsonCursor s(file["camera_shake_comp"]);
    shakeRead.ReadJson(s);
    EXPECT_EQ(shakeRead.maxDuration, 2);
    EXPECT_EQ(shakeRead.max_time_between_shake_editor, 5);
    EXPECT_FLOAT_EQ(shakeRead.shakeForce, 3.5f);
    EXPECT_EQ(shakeRead.target, "enemy");
    EXPECT_EQ(shakeRead.type, 3);
    // Only the type was set on the component that wrote the file, so the mode seen here has been
    // worked out from the type while reading: 3 gives RepeatNotReuse.
    EXPECT_EQ(shakeRead.mode, camera_shake_comp::RepeatNotReuse);
}

TEST(CameraFollowFiles, TheFollowWritesNothing)
{
    camera_move_comp follow;
    Json::Value sections;
    follow.WriteJson(sections);
    // Still null, so not even an empty section was added. The level states add the follow
    // themselves, and a saved one would be there twice.
    EXPECT_TRUE(sections.isNull());
}

namespace
{
    // A plain rectangle: the default texture tinted with the given colour, so that the pixel tests
    // below can tell objects apart by colour alone.
    Json::Value Block(glm::vec2 at, glm::vec2 size, float r, float g, float b)
    {
        Json::Value c;
        c["ATransformComp"]["Position"] = Vec3(at.x, at.y, 0);
        c["ATransformComp"]["Rotation"] = Vec3(0, 0, 0);
        c["ATransformComp"]["Scale"] = Vec3(size.x, size.y, 1);
        Json::Value& sprite = c["Sprite"];
        sprite["AnimationName"] = "";
        sprite["Color"]["Ar"] = r;
        sprite["Color"]["Bg"] = g;
        sprite["Color"]["Cb"] = b;
        sprite["Color"]["Da"] = 1.0;
        sprite["Layer"] = 0;
        sprite["Space"] = 0;
        sprite["Texture"]["Name"] = "Default";
        sprite["Texture"]["Path"] = ".\\Resources\\Textures\\Default.png";
        return c;
    }

    // A camera 40 units wide (32 pixels a unit), a red "player" and blue posts every
    // 8 units along the way, above the player's head.
    std::string WriteWalkLevel(const std::filesystem::path& folder)
    {
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"]["Position"] = Vec3(0, 0, 10);
        camera["ATransformComp"]["Rotation"] = Vec3(0, 0, 0);
        camera["ATransformComp"]["Scale"] = Vec3(1, 1, 1);
        camera["Camera"]["Name"] = "CameraGO";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        // The view's width in world units. On a picture 1280 pixels wide this gives the 32 pixels
        // a unit that the test reckons with.
        camera["Camera"]["ScaleModication"] = 40.0;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);
        level["player"] = Object("player", "player", Block({0, 0}, {1, 2}, 1.0f, 0.1f, 0.1f));
        for (int i = 0; i <= 10; ++i)
        {
            const std::string name = "Post" + std::to_string(i);
            // From x -16 to x 64, so there are posts both at the start and where the walk ends.
            // They cover heights 3 to 5, and the player reaches only to 1, so they never hide each
            // other.
            level[name] = Object(name, "dummy", Block({-16.0f + 8.0f * i, 4}, {0.5f, 2}, 0.1f, 0.3f, 1.0f));
        }
        const std::filesystem::path file = folder / "WalkWithCamera.json";
        std::ofstream(file) << level;
        return file.string();
    }

    // The limits are wide, so that pixels with a little blending still count: the player's red is
    // near (255, 26, 26) and a post's blue near (26, 77, 255), which pass only their own test.
    bool IsRed(Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }
    bool IsBlue(Rgba p) { return p.b > 150 && p.r < 90; }

    // Centre of the red pixels, or (-1, -1) when there are none.
    glm::vec2 RedCentre(const GameHarness& game)
    {
        // Doubles, since the sum runs over all red pixels of the frame.
        glm::dvec2 sum(0.0);
        int n = 0;
        for (int y = 0; y < game.FrameHeight(); ++y)
            for (int x = 0; x < game.FrameWidth(); ++x)
                if (IsRed(game.Pixel(x, y)))
                {
                    sum += glm::dvec2(x, y);
                    ++n;
                }
        // Without red pixels there is nothing to divide by. The (-1, -1) is outside the picture,
        // so the position checks that use it fail instead of passing by accident.
        return n ? glm::vec2(sum / double(n)) : glm::vec2(-1.0f);
    }
}

TEST(CameraFollowWindow, TheViewFollowsAWalkingPlayer)
{
    const std::filesystem::path folder = TestGlobals::ScratchFolder();
    GameHarness game("", false);
    if (!game.HasWindow())
        GTEST_SKIP() << "no display";
    Engine::TextureLoader::LoadShaders();
    RegisterGameComponents();
    GameStateManager::LoadLevel(WriteWalkLevel(folder));
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    Engine::GameObject* hero = GameStateManager::FindObjectByName("player");
    ASSERT_TRUE(cameraObject && hero);
    // Added once the level is loaded, so that the player it is to follow already exists.
    cameraObject->AddComponent("camera_move_comp");

    // Settled: the player stands 4 units left of the centre and 6 below it.
    game.RunFrames(90, 16);
    game.SaveScreenshot("CameraFollow_Start");
    // The camera settles 4 units right of the player and 6 above. Pixel rows count downwards, so
    // below the centre means a larger y: (512, 552).
    const glm::vec2 expected(640 - 4 * 32, 360 + 6 * 32);
    const glm::vec2 start = RedCentre(game);
    EXPECT_NEAR(start.x, expected.x, 3);
    EXPECT_NEAR(start.y, expected.y, 3);
    // The post at x 8 is 4 units right of the camera.
    EXPECT_TRUE(IsBlue(game.Pixel(640 + 4 * 32, 360 - (4 - 6) * 32)));

    // Walk 30 units right, then stand while the camera catches up.
    for (int i = 0; i < 120; ++i)
    {
        // A quarter unit before each single frame, 120 times, makes the 30 units. Moving it in one
        // jump would not show the trailing.
        hero->transform->localPosition.x += 0.25f;
        game.RunFrames(1, 16);
    }
    const glm::vec2 walking = RedCentre(game);
    // Trailing at 0.25 a frame, the camera lags 2.25 units behind its aim.
    EXPECT_NEAR(walking.x, expected.x + 2.25f * 32, 4) << "the camera trails a moving player";
    game.RunFrames(90, 16);
    game.SaveScreenshot("CameraFollow_Moved");

    // The player is now at x 30, and the aim is 4 units ahead of it.
    EXPECT_NEAR(cameraObject->transform->localPosition.x, 34.0f, 0.05f);
    const glm::vec2 end = RedCentre(game);
    EXPECT_NEAR(end.x, expected.x, 3) << "same place on screen, 30 units further on";
    EXPECT_NEAR(end.y, expected.y, 3);
    // The world slid left: the post at x 8 is gone, the one at x 40 stands 6 units right.
    EXPECT_FALSE(IsBlue(game.Pixel(640 + 4 * 32, 360 - (4 - 6) * 32)));
    EXPECT_TRUE(IsBlue(game.Pixel(640 + 6 * 32, 360 - (4 - 6) * 32)));
    std::filesystem::remove_all(folder);
}
