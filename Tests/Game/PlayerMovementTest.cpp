// Walking, jumping, landing, facing and the trigger objects of the hero.
#include "HeroFixture.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Bosses/Boss_Logic_Hori.h"
#include "Game/Cameras/camera_move_comp.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

#include <json/json.h>

#include <algorithm>

namespace
{
    // FollowTheJumpTable maps each value to a key press or a pad flag in its switch, so a new
    // value needs a case there or its row steps without input.
    enum class Input
    {
        Space,
        W,
        PadA,
        PadLB,
    };

    struct JumpCase
    {
        const char* name;
        bool grounded;
        bool jumpUsed;
        Input input;
        bool pad;
        bool locked;
        bool jumps;
    };

    // Space asks only for ground, while W, pad A and pad LB ask only for an unspent jump. With
    // grounded and jumpUsed both true, Space jumps and W does not. The pad buttons also need a
    // controller, and a lock stops Space and W even when their own condition holds.
    const JumpCase JumpCases[] = {
        {"Space on the ground", true, false, Input::Space, false, false, true},
        {"Space in the air", false, false, Input::Space, false, false, false},
        {"Space on the ground ignores a spent jump", true, true, Input::Space, false, false, true},
        {"W in the air with an unspent jump", false, false, Input::W, false, false, true},
        {"W with a spent jump, even on the ground", true, true, Input::W, false, false, false},
        {"pad A with an unspent jump", false, false, Input::PadA, true, false, true},
        {"pad A without a controller", false, false, Input::PadA, false, false, false},
        {"pad LB with an unspent jump", false, false, Input::PadLB, true, false, true},
        {"pad LB with a spent jump", false, true, Input::PadLB, true, false, false},
        {"Space while input is locked", true, false, Input::Space, false, true, false},
        {"W while input is locked", false, false, Input::W, false, true, false},
    };
}

class HeroJumps : public HeroFixture
{
};

TEST_F(HeroJumps, FollowTheJumpTable)
{
    for (const JumpCase& c : JumpCases)
    {
        SCOPED_TRACE(c.name);
        movement->grounded = c.grounded;
        movement->jumpUsed = c.jumpUsed;
        PlugController(c.pad);
        InputManager::inputLocked = c.locked;
        // Neither x nor y starts at zero, so the checks can tell replacing from adding: a jump
        // sets y to 15, where adding to -3 would give 12, and x must keep its 2.
        body->velocity = glm::vec3(2.0f, -3.0f, 0.0f);
        switch (c.input)
        {
        case Input::Space: Press(SDL_SCANCODE_SPACE); break;
        case Input::W: Press(SDL_SCANCODE_W); break;
        case Input::PadA: InputManager::padPressed[SDL_CONTROLLER_BUTTON_A] = true; break;
        case Input::PadLB: InputManager::padPressed[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] = true; break;
        }
        // The loop never releases the key or button, so a row relies on a press not outlasting its
        // step. A Space left over from the third row would make the fifth, W on the ground with a
        // spent jump, take off.
        Step();
        if (c.jumps)
        {
            EXPECT_FLOAT_EQ(body->velocity.y, 15.0f); // JumpForce 10 x 1.5
            EXPECT_FLOAT_EQ(body->velocity.x, 2.0f);
            EXPECT_FALSE(movement->grounded);
            EXPECT_TRUE(movement->jumpUsed);
        }
        else
        {
            EXPECT_FLOAT_EQ(body->velocity.y, -3.0f);
            EXPECT_EQ(movement->grounded, c.grounded);
            EXPECT_EQ(movement->jumpUsed, c.jumpUsed);
        }
        InputManager::inputLocked = false;
        PlugController(false);
    }
}

// A landing needs an airborne count above ten, so a contact just after take-off cannot cancel the
// jump. The same contact is made at ten and at eleven frames, and only the second counts.
TEST_F(HeroJumps, LandOnlyAfterMoreThanTenAirborneFrames)
{
    Engine::GameObject* ground = Thing("floor", "ground");
    Press(SDL_SCANCODE_SPACE);
    Step();       // the jump frame is the first airborne frame
    Step(9);
    ASSERT_EQ(movement->airborneFrames, 10);
    movement->falling = true;
    Collide(ground, hero);
    EXPECT_FALSE(movement->grounded) << "a contact on the tenth airborne frame does not land";

    Step();
    // The extra frame makes the count 11, so this contact lands. Landing gives back the ground and
    // the jump, zeroes the count for the next take-off and ends the fall.
    Collide(ground, hero);
    EXPECT_TRUE(movement->grounded);
    EXPECT_EQ(movement->airborneFrames, 0);
    EXPECT_FALSE(movement->jumpUsed);
    EXPECT_FALSE(movement->falling);
}

TEST_F(HeroJumps, SpentJumpWaitsForTheLandingThenWJumpsAgain)
{
    Engine::GameObject* ground = Thing("floor", "ground");
    Press(SDL_SCANCODE_SPACE);
    Step();
    body->velocity = glm::vec3(0.0f);
    Press(SDL_SCANCODE_W);
    InputManager::padPressed[SDL_CONTROLLER_BUTTON_A] = true;
    PlugController();
    Step();
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f) << "W and pad A need an unspent jump";
    PlugController(false);

    // The jump frame and the frame with W and pad A already count as two, so ten more make 12,
    // past the ten that a landing has to exceed.
    Step(10);
    Collide(ground, hero);
    ASSERT_TRUE(movement->grounded);
    movement->grounded = false; // walked off a ledge: Space needs ground, W does not
    // The landing left jumpUsed false, so only the ground is missing. The refused Space must not
    // spend the jump, or the W that follows would fail too.
    Press(SDL_SCANCODE_SPACE);
    Step();
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
    Press(SDL_SCANCODE_W);
    Step();
    EXPECT_FLOAT_EQ(body->velocity.y, 15.0f);
}

namespace
{
    struct WalkCase
    {
        const char* name;
        SDL_Scancode key;
        // Subtracted from the walking speed, not multiplied into it, so a large value turns the
        // step negative.
        float speedReduction;
        bool locked;
        bool cutsceneWalk;
        float dx;
        bool moving;
        float facing;
    };

    // The step is the key's direction times 0.3 less the slow-down: D with 0.1 gives 0.2, and D
    // with 0.5 gives -0.2. Facing follows the key and not the sign of the step, so the backwards
    // row still faces right. The cutscene rows keep the moving flag with a step of 0.
    const WalkCase WalkCases[] = {
        {"A walks left", SDL_SCANCODE_A, 0.0f, false, false, -0.3f, true, -1.0f},
        {"D walks right", SDL_SCANCODE_D, 0.0f, false, false, 0.3f, true, 1.0f},
        {"a mushroom slows the walk", SDL_SCANCODE_D, 0.1f, false, false, 0.2f, true, 1.0f},
        {"a slow-down above the speed walks backwards", SDL_SCANCODE_D, 0.5f, false, false, -0.2f, true, 1.0f},
        {"no key stands", SDL_SCANCODE_UNKNOWN, 0.0f, false, false, 0.0f, false, -1.0f},
        {"locked input stands", SDL_SCANCODE_D, 0.0f, true, false, 0.0f, false, -1.0f},
        {"a cutscene walk keeps moving while locked", SDL_SCANCODE_D, 0.0f, true, true, 0.0f, true, -1.0f},
        {"a cutscene walk keeps moving without keys", SDL_SCANCODE_UNKNOWN, 0.0f, false, true, 0.0f, true, -1.0f},
    };
}

class HeroWalks : public HeroFixture
{
};

TEST_F(HeroWalks, StepByMoveSpeedLessTheSlowDown)
{
    for (const WalkCase& c : WalkCases)
    {
        SCOPED_TRACE(c.name);
        hero->transform->localPosition = glm::vec3(0.0f);
        movement->facing = -1.0f;
        // Starts true so that the standing rows have to clear it and the cutscene rows have to
        // keep it.
        movement->moving = true;
        movement->speedReduction = c.speedReduction;
        movement->cutsceneWalk = c.cutsceneWalk;
        InputManager::inputLocked = c.locked;
        Hold(c.key);
        Step();
        // A held key lasts across frames until it is undone, so one left down would also walk in
        // the rows after it.
        Hold(c.key, false);
        EXPECT_NEAR(hero->transform->localPosition.x, c.dx, 1e-6f);
        EXPECT_EQ(movement->moving, c.moving);
        EXPECT_EQ(movement->facing, c.facing);
        EXPECT_FLOAT_EQ(body->velocity.x, 0.0f) << "walking moves the transform, not the body";
        InputManager::inputLocked = false;
    }
}

TEST_F(HeroWalks, LeftStickWalksOnlyWithAController)
{
    InputManager::leftStickDirX = 1;
    Step();
    EXPECT_FLOAT_EQ(hero->transform->localPosition.x, 0.0f);
    PlugController();
    Step();
    EXPECT_FLOAT_EQ(hero->transform->localPosition.x, 0.3f);
    EXPECT_EQ(movement->facing, 1.0f);
}

// Walk, recharge and jump are asked for together, and recharging wins already in that frame. Space
// would jump from the ground, so grounded staying true shows that it did not.
TEST_F(HeroWalks, StandStillWhileRechargingOrDead)
{
    Hold(SDL_SCANCODE_D);
    Hold(SDL_SCANCODE_S);
    Press(SDL_SCANCODE_SPACE);
    Step();
    EXPECT_TRUE(recharge->activateRecharge);
    EXPECT_FLOAT_EQ(hero->transform->localPosition.x, 0.0f);
    EXPECT_TRUE(movement->grounded);

    // Recharge is let go but D stays down from the first half, so death is now the condition that
    // has to stop the walk and the jump.
    Hold(SDL_SCANCODE_S, false);
    life->dead = true;
    Press(SDL_SCANCODE_SPACE);
    Step();
    EXPECT_FLOAT_EQ(hero->transform->localPosition.x, 0.0f);
    EXPECT_TRUE(movement->grounded);
}

namespace
{
    struct MirrorCase
    {
        const char* name;
        bool pad;
        float mouseX;
        int stick;
        SDL_Scancode walk;
        float scaleX;
    };

    // The art faces left, so facing right is scale x -1 with the collider offset on the right.
    const MirrorCase MirrorCases[] = {
        {"mouse right of the hero", false, 50.0f, 0, SDL_SCANCODE_UNKNOWN, -1.0f},
        {"mouse left of the hero", false, -50.0f, 0, SDL_SCANCODE_UNKNOWN, 1.0f},
        {"mouse exactly at the hero counts as right", false, 0.0f, 0, SDL_SCANCODE_UNKNOWN, -1.0f},
        {"walking left while aiming right faces right", false, 50.0f, 0, SDL_SCANCODE_A, -1.0f},
        {"stick right", true, -50.0f, 1, SDL_SCANCODE_UNKNOWN, -1.0f},
        {"stick left", true, 50.0f, -1, SDL_SCANCODE_UNKNOWN, 1.0f},
        {"a centred stick mirrors as left whatever the mouse does", true, 50.0f, 0, SDL_SCANCODE_UNKNOWN, 1.0f},
    };
}

// With the mouse, a pointer at or right of the hero's x gives scale -1. With a pad, only a stick
// direction of 1 does and the mouse is ignored, so a centred stick gives scale 1 even with the
// pointer at 50.
TEST_F(HeroWalks, TurnToTheAimNotToTheWalk)
{
    for (const MirrorCase& c : MirrorCases)
    {
        SCOPED_TRACE(c.name);
        PlugController(c.pad);
        InputManager::rightStickDirX = c.stick;
        PointAt(c.mouseX, 0.0f);
        Hold(c.walk);
        Step();
        Hold(c.walk, false);
        EXPECT_EQ(hero->transform->localScale, glm::vec3(c.scaleX, 1.0f, 0.0f));
        // The offset has to flip along with the picture, or the box would sit on the wrong side of
        // the hero after a turn.
        EXPECT_FLOAT_EQ(collider->Offset.x, c.scaleX < 0 ? HeroOffset.x : -HeroOffset.x);
        EXPECT_FLOAT_EQ(collider->Offset.y, HeroOffset.y);
        // The walking row shifts the hero by a step, while each mouseX is meant relative to x = 0,
        // so the position goes back before the next row.
        hero->transform->localPosition = glm::vec3(0.0f);
    }
}

// Falling is judged from the change in height between samples six frames apart. The hero is put at
// y = -1 after five frames, so the sixth sees -1 - 0 = -1; six frames later the height has not
// changed and the fall ends.
TEST_F(HeroWalks, SampleTheFallEverySixthFrame)
{
    Step(5);
    hero->transform->localPosition.y = -1.0f;
    Step();
    EXPECT_TRUE(movement->falling);
    EXPECT_FLOAT_EQ(movement->deltaY, -1.0f);
    Step(5);
    EXPECT_TRUE(movement->falling) << "kept until the next sample";
    Step();
    EXPECT_FALSE(movement->falling);
}

class HeroTriggers : public HeroFixture
{
};

TEST_F(HeroTriggers, LevelTagsRequestTheirLevels)
{
    // A tag's place in this list is the index of its flag in goToRequests, so the two orders must
    // match: GoTutorial, at 2, sets flag 2 and no other.
    const char* tags[] = {"GoMainMenu", "GoCredits", "GoTutorial", "GoLevel1_1",
                          "GoLevel1_2", "GoLevel2_1", "GoLevel2_2"};
    for (int slot = 0; slot < 7; ++slot)
    {
        SCOPED_TRACE(tags[slot]);
        // Nothing in the loop takes a request back, so without this the previous tag's flag would
        // still be set and fail the comparison.
        for (bool& request : Application::goToRequests)
            request = false;
        Collide(Thing(std::string("door") + tags[slot], tags[slot]), hero);
        for (int other = 0; other < 7; ++other)
            EXPECT_EQ(Application::goToRequests[other], other == slot);
    }
}

// The end tag stops the camera and the start tag restarts it. The camera starts out following, so
// touching the end trigger first makes both contacts show as a change.
TEST_F(HeroTriggers, CutsceneTagsStopAndRestartTheFollowCamera)
{
    Collide(Thing("cutsceneEnd", "kems_nye_end"), hero); // no camera yet: passed over
    Engine::GameObject* camera = Thing("CameraGO", "dummy");
    camera->AddComponent("camera_move_comp");
    auto* follow = dynamic_cast<camera_move_comp*>(camera->FindComponent("camera_move_comp"));
    ASSERT_NE(follow, nullptr);
    ASSERT_TRUE(follow->following);
    Collide(Thing("cutsceneEnd2", "kems_nye_end"), hero);
    EXPECT_FALSE(follow->following);
    Collide(Thing("cutsceneStart", "kems_nye_start"), hero);
    EXPECT_TRUE(follow->following);
}

TEST_F(HeroTriggers, JellyAchieveGivesThirtyJellies)
{
    // The prize sets the limit outright; adding 30 to this -1 would give 29.
    shoot->max_amout_of_sticky_bullets = -1;
    Collide(Thing("prize", "jellyAchieve"), hero);
    EXPECT_EQ(shoot->max_amout_of_sticky_bullets, 30);
}

// The hero touches the trigger and not the boss, so the contact has to reach a different object
// and wake it.
TEST_F(HeroTriggers, BossTriggerWakesTheHorizontalBossOnce)
{
    Engine::GameObject* bossObject = Thing("bossIdle", "boss", {30, 0});
    bossObject->AddComponent("Boss_Logic_Hori");
    auto* boss = dynamic_cast<Boss_Logic_Hori*>(bossObject->FindComponent("Boss_Logic_Hori"));
    ASSERT_NE(boss, nullptr);
    ASSERT_FALSE(boss->active);
    Engine::GameObject* trigger = Thing("bossDoor", "ActivateBoss1");
    Collide(trigger, hero);
    EXPECT_TRUE(boss->active);
    Collide(trigger, hero); // already awake: nothing more happens
    EXPECT_TRUE(boss->active);
}

TEST_F(HeroTriggers, ParticleTriggersWithoutSpriteOrParticlesArePassedOver)
{
    Engine::GameObject* spark = Thing("spark", "cp_particles");
    spark->RemoveComponent("Sprite");
    // Runs with the spriteless spark already in the scene, so both Initialize and the contact meet
    // it. There is no state to compare: the test passes by getting through both calls.
    movement->Initialize();
    Collide(spark, hero);
    SUCCEED();
}

class HeroOnJelly : public HeroFixture
{
protected:
    // The position is written twice because adding the logic component moves the jelly; a position
    // given only to Thing would be lost. The box height sets where the top line lies.
    Engine::GameObject* Jelly(glm::vec2 at, float sizeY = 2.0f)
    {
        Engine::GameObject* jelly = Thing("sticky_bullet90", "sticky_bullet", at);
        jelly->AddComponent("BoxCollider");
        dynamic_cast<Engine::physics::BoxCollider*>(jelly->FindComponent("BoxCollider"))->Size = glm::vec3(2, sizeY, 0);
        jelly->AddComponent("sticky_bullet_logic_comp");
        jelly->transform->localPosition = glm::vec3(at, 0.0f); // the launch placed it by the hero
        return jelly;
    }
};

// The hero's earlier motion is replaced, not added to: the sideways 4 becomes 0 and the fall of -7
// becomes 30, not 23. The bounce also spends the jump, so W cannot follow it up in the air.
TEST_F(HeroOnJelly, BelowTheFeetBouncesStraightUp)
{
    body->velocity = glm::vec3(4.0f, -7.0f, 0.0f);
    movement->grounded = true;
    movement->falling = true;
    // Feet line: hero y - offset y + 1 = 0; jelly top line: y - 2 / 1.5.
    Engine::GameObject* jelly = Jelly({0.0f, 1.3f});
    // The top line is 1.3 - 1.333 = -0.033, just under the feet line at 0, so this contact
    // bounces.
    Collide(jelly, hero);
    EXPECT_EQ(body->velocity, glm::vec3(0.0f, 30.0f, 0.0f));
    EXPECT_TRUE(movement->jumpUsed);
    EXPECT_FALSE(movement->grounded);
    EXPECT_FALSE(movement->falling);
    auto* logic = dynamic_cast<sticky_bullet_logic_comp*>(jelly->FindComponent("sticky_bullet_logic_comp"));
    EXPECT_TRUE(logic->bounced);
    EXPECT_TRUE(logic->contact);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "JumpOnJelly1"), 1);
}

TEST_F(HeroOnJelly, AboveTheFeetOnlySplats)
{
    body->velocity = glm::vec3(4.0f, -7.0f, 0.0f);
    movement->grounded = true;
    // Only 0.1 higher than in the bounce test, the top line is 1.4 - 1.333 = 0.067, above the feet
    // line, so motion, ground and jump stay as they were. The sound still plays once: it belongs
    // to the contact, not to the bounce.
    Engine::GameObject* jelly = Jelly({0.0f, 1.4f});
    Collide(jelly, hero);
    EXPECT_EQ(body->velocity, glm::vec3(4.0f, -7.0f, 0.0f));
    EXPECT_TRUE(movement->grounded);
    EXPECT_FALSE(movement->jumpUsed);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "JumpOnJelly1"), 1);
}

TEST(PlayerTuningFile, FourteenFloatsRoundTripInKeyOrder)
{
    player_movement_comp written;
    written.MoveSpeed = 0.45f;
    written.JumpForce = 12.0f;
    PlayerTuning::BouncinessPlayer = 21.0f;
    PlayerTuning::NormalBulletSpeed = 0.9f;
    Json::Value json;
    written.WriteJson(json);
    const Json::Value& section = json["player_movement_comp"];
    ASSERT_EQ(section.size(), 14u);
    // JsonCpp keeps object members sorted by name, so the first and last names stand for the
    // alphabetical order of the whole section.
    EXPECT_EQ(section.getMemberNames().front(), "BouncinessPlayer");
    EXPECT_EQ(section.getMemberNames().back(), "NormalBulletSpeed");

    // The PlayerTuning values are shared and not part of either component. Without this reset they
    // would still hold 21 and 0.9 from the writing half, and the checks would pass even if nothing
    // were read.
    PlayerTuning::ResetTuning();
    player_movement_comp read;
    Engine::JsonCursor cursor(section);
    read.ReadJson(cursor);
    EXPECT_FLOAT_EQ(read.MoveSpeed, 0.45f);
    EXPECT_FLOAT_EQ(read.JumpForce, 12.0f);
    EXPECT_FLOAT_EQ(PlayerTuning::BouncinessPlayer, 21.0f);
    EXPECT_FLOAT_EQ(PlayerTuning::NormalBulletSpeed, 0.9f);
    EXPECT_FLOAT_EQ(PlayerTuning::JellyBulletSpeed, 0.7f);
    // The shared values outlive the test, so they return to their defaults before another test
    // relies on them.
    PlayerTuning::ResetTuning();
}
