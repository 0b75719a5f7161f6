// Shot timing, the jelly stock, aiming and the life of a normal bullet.
#include "HeroFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/bullet_logic_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"

#include <algorithm>
#include <cmath>

// Feeds clicks, held buttons, stick values and elapsed time into single frames, then inspects the
// bullets and jellies that appear. A shot takes two frames: the first queues it in pendingShot,
// the next creates the object, so tests step once more before counting. Bullets and jellies share
// one spacing clock, and a test has to wait out ShotSpacing before any shot it expects to succeed.
// Beyond timing, the tests cover the jelly limit, the folding of aim angles, where a bullet starts
// and flies, and what ends its life.
class HeroShoots : public HeroFixture
{
protected:
    void Click() { InputManager::mousePressed[InputManager::Left] = true; }
    // Writes the whole button mask, so releasing clears every mouse button. The state stays down
    // over later frames until it is released.
    void HoldRight(bool down = true) { InputManager::mouseButtons = down ? SDL_BUTTON_RMASK : 0; }

    // Waits out the shot spacing, clicks, and lets the shot fire on the next frame.
    Engine::GameObject* Fire()
    {
        FakeClock_Wait(ShotSpacing);
        Click();
        Step();
        Step();
        // The counter has already moved on when the bullet exists, so the newest one carries
        // shotCount - 1: the first shot is normal_bullet0 with the counter at 1. Callers check for
        // null in case no shot was fired.
        return GameStateManager::FindObjectByName("normal_bullet" + std::to_string(shoot->shotCount - 1));
    }

    void FakeClock_Wait(uint32_t ms) { Step(1, ms); }

    bullet_logic_comp* Logic(Engine::GameObject* bullet)
    {
        return dynamic_cast<bullet_logic_comp*>(bullet->FindComponent("bullet_logic_comp"));
    }

    static constexpr uint32_t ShotSpacing = player_shoot_comp::ShotSpacingMs;
};

TEST_F(HeroShoots, ClicksCloserThanTwoHundredMillisecondsAreIgnored)
{
    ASSERT_NE(Fire(), nullptr);
    // The spacing runs from the queueing, not from the firing. The second step in Fire already
    // used 16 ms, so 134 more make 150.
    Step(1, 150 - 16); // 150 ms after the shot was queued
    Click();
    Step();
    EXPECT_EQ(shoot->pendingShot, player_shoot_comp::NoShot);

    // The refused click's own frame took 16 ms, so 150 + 16 + 34 = 200. The refusal must not
    // restart the clock, or this click would be too early as well.
    Step(1, 200 - 150 - 16);
    Click();
    Step();
    EXPECT_EQ(shoot->pendingShot, player_shoot_comp::NormalShot) << "200 ms after: queued";
    EXPECT_EQ(CountLive("normal_bullet"), 1) << "not fired in the frame of the click";
    Step();
    EXPECT_EQ(CountLive("normal_bullet"), 2);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "PlimShot2"), 2);
}

TEST_F(HeroShoots, ClickAndJellyInOneFrameQueueOnlyTheBullet)
{
    // The wait clears the spacing for both kinds of shot, so the jelly is refused only because the
    // click is handled first and takes the clock.
    Step(1, ShotSpacing);
    Click();
    HoldRight();
    Step();
    EXPECT_EQ(shoot->pendingShot, player_shoot_comp::NormalShot);
    Step();
    EXPECT_EQ(CountLive("normal_bullet"), 1);
    EXPECT_EQ(CountLive("sticky_bullet"), 0) << "the bullet restarted the shared clock";
    EXPECT_TRUE(shoot->shotFired);
}

TEST_F(HeroShoots, RechargeBlocksNewShotsButNotTheQueuedOne)
{
    Step(1, ShotSpacing);
    Click();
    Step();
    Hold(SDL_SCANCODE_S);
    Step(1, ShotSpacing);
    EXPECT_TRUE(recharge->activateRecharge);
    EXPECT_EQ(CountLive("normal_bullet"), 1) << "queued on the previous frame, fired anyway";
    // Enough time has passed for another shot, so only the recharge can refuse this click. The
    // extra step after it would bring out a bullet if one had been queued.
    Click();
    Step(1, ShotSpacing);
    Step();
    EXPECT_EQ(CountLive("normal_bullet"), 1);
}

TEST_F(HeroShoots, LockedInputQueuesNothing)
{
    InputManager::inputLocked = true;
    Step(1, ShotSpacing);
    Click();
    HoldRight();
    Step();
    // A shot wrongly queued in the first frame would only show up in this one.
    Step();
    EXPECT_EQ(CountLive("normal_bullet") + CountLive("sticky_bullet"), 0);
}

namespace
{
    struct StockCase
    {
        const char* name;
        int limit;
        int liveBlobs;
        // True while liveBlobs is not above limit: 15 against 15 still fires, 16 does not, and -1
        // refuses even with no blobs at all.
        bool fires;
    };

    // The count is compared before the new jelly exists: a stock of 15 allows sixteen.
    const StockCase StockCases[] = {
        {"no jelly before the tutorial's prize", -1, 0, false},
        {"the fifteenth jelly", 15, 14, true},
        {"the sixteenth jelly", 15, 15, true},
        {"a seventeenth jelly is refused", 15, 16, false},
        {"after the prize the thirty-first", 30, 30, true},
        {"after the prize no thirty-second", 30, 31, false},
    };
}

TEST_F(HeroShoots, JelliesStopAtTheStockLimit)
{
    for (const StockCase& c : StockCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Engine::GameObject*> blobs;
        for (int i = 0; i < c.liveBlobs; ++i)
        {
            blobs.push_back(Thing("blob" + std::to_string(i), "dummy", {100.0f + 5 * i, 100.0f}));
            // The stock is counted by Blob components and not by tag, so plain dummies can stand
            // in for live jellies without firing up to 31 shots.
            blobs.back()->AddComponent("Blob");
        }
        shoot->max_amout_of_sticky_bullets = c.limit;
        const int before = CountLive("sticky_bullet");
        Step(1, ShotSpacing);
        HoldRight();
        Step();
        // Released before the frame that fires, so one hold gives at most one jelly.
        HoldRight(false);
        Step();
        EXPECT_EQ(CountLive("sticky_bullet") - before, c.fires ? 1 : 0);
        for (Engine::GameObject* blob : blobs)
            GameStateManager::DestroyObject(blob);
        // Walks a copy of the object list, so destroying a jelly cannot disturb the loop.
        for (Engine::GameObject* jelly : std::vector<Engine::GameObject*>(GameStateManager::objects))
            if (jelly->tag == "sticky_bullet")
                GameStateManager::DestroyObject(jelly);
        Step();
    }
}

TEST_F(HeroShoots, NoJellyWhileTheShotStockIsSpent)
{
    // A separate limit from max_amout_of_sticky_bullets: at 0 it refuses the jelly whatever the
    // number of live blobs, and no shot sound plays.
    shoot->max_stickyBullets = 0;
    Step(1, ShotSpacing);
    HoldRight();
    Step();
    Step();
    EXPECT_EQ(CountLive("sticky_bullet"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "StickyJelly1"), 0);
}

TEST(AimFold, MouseAnglesEndBetweenNinetyAndTwoSeventy)
{
    // The negative inputs here gain 360, so -135 becomes 225. Inputs from 0 up to 90 are mirrored
    // to 180 minus the angle, so 45 becomes 135. From 90 to 269 they pass unchanged.
    const struct
    {
        float in, out;
    } cases[] = {{-180, 180}, {-135, 225}, {-90, 270}, {0, 180}, {45, 135}, {90, 90}, {135, 135}, {180, 180}, {269, 269}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PlayerAim::Fold(c.in), c.out) << c.in;
}

TEST_F(HeroShoots, AimAngleIsMeasuredAboveTheHero)
{
    // aimHeight = collider offset y + 1 = 2.
    PointAt(10.0f, 2.0f);
    EXPECT_FLOAT_EQ(shoot->GetAimAngle(), 180.0f);
    PointAt(0.0f, 12.0f);
    EXPECT_FLOAT_EQ(shoot->GetAimAngle(), 90.0f);
    // Relative to the aim height this is (-10, -10), a raw angle of -135, which folds to 225.
    PointAt(-10.0f, -8.0f);
    EXPECT_FLOAT_EQ(shoot->GetAimAngle(), 225.0f);
}

TEST_F(HeroShoots, BulletLeavesTheHeroTowardsThePointer)
{
    hero->transform->localPosition = glm::vec3(5.0f, 2.0f, 0.5f);
    PointAt(5.0f + 30.0f, 2.0f + HeroOffset.y + 40.0f); // a 3-4-5 direction from the aim origin
    Engine::GameObject* bullet = Fire();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->name, "normal_bullet0");
    EXPECT_EQ(bullet->tag, "normal_bullet");
    bullet_logic_comp* logic = Logic(bullet);
    ASSERT_NE(logic, nullptr);
    EXPECT_NEAR(logic->direction.x, 0.6f, 1e-5f);
    EXPECT_NEAR(logic->direction.y, 0.8f, 1e-5f);
    // The bullet keeps the unfolded angle, about 53.13 degrees; folding would have turned it into
    // 126.87.
    EXPECT_NEAR(logic->angle, std::atan2(0.8f, 0.6f) * PlayerAim::RadiansToDegrees, 1e-4f);
    EXPECT_FLOAT_EQ(shoot->aimAngle, logic->angle);
    // Half the hero's box along the aim, from its collider centre, a little higher.
    const glm::vec3 p = bullet->transform->localPosition;
    EXPECT_NEAR(p.x, 5.0f + HeroSize.x * 0.5f * 0.6f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f + HeroSize.y * 0.5f * 0.8f + HeroOffset.y + 0.2f, 1e-5f);
    EXPECT_EQ(bullet->transform->localScale, glm::vec3(3.0f, 3.0f * 0.4f, 0.0f));
    auto* circle = dynamic_cast<Engine::physics::CircleCollider*>(bullet->FindComponent("CircleCollider"));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->Gosth);
    EXPECT_FLOAT_EQ(circle->Radius, 0.5f);
    auto* bulletBody = dynamic_cast<Engine::physics::RigidBody*>(bullet->FindComponent("RigidBody"));
    ASSERT_NE(bulletBody, nullptr);
    EXPECT_EQ(bulletBody->state, Engine::physics::Dynamic);

    // One frame moves the bullet 0.6 along its direction, here 0.36 in x and 0.48 in y, measured
    // from the copy of its start position.
    Step();
    EXPECT_NEAR(bullet->transform->localPosition.x, p.x + 0.6f * 0.6f, 1e-5f);
    EXPECT_NEAR(bullet->transform->localPosition.y, p.y + 0.6f * 0.8f, 1e-5f);
    EXPECT_EQ(Fire()->name, "normal_bullet1");
}

TEST_F(HeroShoots, BulletVanishesAfterThreeSeconds)
{
    Engine::GameObject* bullet = Fire();
    Step(1, 2999); // the life clock started in the frame the bullet was made
    EXPECT_TRUE(IsLive(bullet));
    Step(1, 1);
    EXPECT_FALSE(IsLive(bullet));
}

TEST_F(HeroShoots, BulletVanishesOnTheNextUpdateAfterHittingTheLevel)
{
    const struct
    {
        const char* tag;
        bool stops;
    } cases[] = {{"wall", true},          {"ground", true},   {"enemy", true},  {"PlimClone", true},
                 {"sticky_bullet", false}, {"player", false}, {"kill", false}, {"checkpoint", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        Engine::GameObject* bullet = Fire();
        Engine::GameObject* thing = Thing(std::string("target ") + c.tag, c.tag, {50, 50});
        // The contact only marks the bullet, so it is still live right after it. Among the tags it
        // must fly through is the player's, since it starts at the hero's own box.
        Collide(thing, bullet);
        EXPECT_TRUE(IsLive(bullet)) << "removed by its own next update";
        Step();
        EXPECT_EQ(IsLive(bullet), !c.stops);
        GameStateManager::DestroyObject(thing);
        GameStateManager::DestroyObject(bullet);
        Step();
    }
}

TEST_F(HeroShoots, PadShotsWithACentredStickKeepTheLastDirection)
{
    PlugController();
    movement->facing = 1.0f;
    testing::internal::CaptureStdout();
    Engine::GameObject* first = Fire();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(printed.find("dir.x : "), std::string::npos);
    // No previous direction yet: the bullet flies the way the hero faces, never NaN.
    EXPECT_EQ(Logic(first)->direction, glm::vec3(1.0f, 0.0f, 0.0f));
    // Normalising a zero stick vector would divide by zero, and the start position is built from
    // the direction, so a NaN would reach it too.
    EXPECT_FALSE(std::isnan(first->transform->localPosition.x));

    InputManager::rightStickX = 20000;
    // SDL counts stick y downwards, so the sign is flipped for the world: equal parts right and up
    // give 0.7071 each and 45 degrees.
    InputManager::rightStickY = -20000; // stick up
    Engine::GameObject* second = Fire();
    EXPECT_NEAR(Logic(second)->direction.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Logic(second)->direction.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(shoot->aimAngle, 45.0f);

    InputManager::rightStickX = InputManager::rightStickY = 0;
    testing::internal::CaptureStdout();
    Engine::GameObject* third = Fire();
    // The raw 20000 is printed although the stick now reads 0, so the last stick reading is what
    // the shooter keeps, and the third bullet repeats the second one's direction.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("dir.x : 20000"), std::string::npos);
    EXPECT_EQ(Logic(third)->direction, Logic(second)->direction);
}
