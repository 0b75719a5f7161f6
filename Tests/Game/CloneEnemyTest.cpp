// The clone enemy: its start, its fire gate and bullets, its jumps, its movement
// states on the shared patrol path, its damage and its animation driver.
#include "CloneFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/CloneStates.h"
#include "Game/Enemies/Clone/PatrolPath.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/Clone/PlimCloneActions.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <cmath>

namespace
{
    // A quarter turn in radians, for the sensor angles: -HalfPi points straight down, twice HalfPi
    // points left.
    constexpr float HalfPi = 1.57079632679f;

    Engine::physics::RigidBody* BodyOf(Engine::GameObject* object)
    {
        return EnemyPart<Engine::physics::RigidBody>(object, "RigidBody");
    }
}

// Gives each test a fresh clone with the hero 200 units away. Tick runs the clone's logic alone,
// so bullets do not fly and bodies do not move until a test calls Step or updates them itself.
// That is why velocities can be compared exactly just after a jump.
class CloneEnemy : public CloneFixture
{
protected:
    void SetUp() override
    {
        CloneFixture::SetUp();
        PutHero({200, 0, 0});
        clone = MakeClone();
        logic = LogicOf(clone);
        // A fatal failure in SetUp keeps the test body from running, so the tests use logic
        // without checking it.
        ASSERT_NE(logic, nullptr);
    }

    // One update of the clone alone, after `ms` of time.
    void Tick(uint32_t ms = FrameMs)
    {
        // Time moves first, so the update already sees the clocks `ms` further on.
        FakeClock::Advance(ms);
        logic->Update();
    }

    // A ground contact late enough to allow a jump.
    void ArmJump()
    {
        // One past the spacing, as the contact must come later than it. The test has to set ground
        // beforehand.
        FakeClock::Advance(PlimClone::JumpSpacingMs + 1);
        Collide(ground, clone);
        // A failed ASSERT leaves only this helper; the calling test would run on.
        ASSERT_TRUE(logic->canJump);
    }

    Engine::GameObject* clone = nullptr;
    PlimClone* logic = nullptr;
    Engine::GameObject* ground = nullptr;
};

TEST_F(CloneEnemy, StartsAsADummyWithItsTagLifeAndARestingPool)
{
    EXPECT_EQ(clone->tag, "PlimClone");
    EXPECT_NE(clone->FindComponent("life_comp"), nullptr);
    EXPECT_EQ(StateOf(clone), "Dummy");
    ASSERT_EQ(logic->pool.size(), 15u);
    for (size_t i = 0; i < logic->pool.size(); ++i)
    {
        EXPECT_EQ(logic->pool[i]->name, "sticky_bullet" + std::to_string(i));
        EXPECT_EQ(logic->pool[i]->tag, "PlimClone_sticky_bullet");
        EXPECT_TRUE(logic->pool[i]->transient) << "a save never keeps one";
        EXPECT_TRUE(logic->pool[i]->components.empty());
        EXPECT_FALSE(IsLive(logic->pool[i]));
    }
    EXPECT_EQ(logic->nameCounter, 0);
    EXPECT_EQ(logic->launchedCount, 0);
    EXPECT_EQ(logic->maxLaunched, 7);
    EXPECT_TRUE(logic->jumpClock.IsStarted());
    EXPECT_TRUE(logic->shotClock.IsStarted());
}

TEST_F(CloneEnemy, FiresOnlyThroughItsGateOrWhenAlwaysShooting)
{
    // The sensor looks along its angle for the hero, and the shot needs a hit nearer than
    // shootDist and more than 1500 ms since the last one. A miss yields -1, which is below any
    // range and still must not fire. The downward rows keep the range at 3 and put the cut-off
    // between 10 and 11 units. alwaysShoot skips all of this, even with a range and a wait of 0.
    const struct
    {
        const char* name;
        glm::vec3 hero;
        float sensor;
        float shootDist;
        bool alwaysShoot;
        uint32_t sinceShot;
        bool fires;
    } cases[] = {
        {"in range", {11, 0, 0}, 0, 3, false, 1501, true},
        {"range just short", {11, 0, 0}, 0, 2, false, 1501, false},
        {"shot clock not yet", {11, 0, 0}, 0, 3, false, 1500, false},
        {"default range never fires", {11, 0, 0}, 0, 0, false, 5000, false},
        {"miss gives -1", {0, 20, 0}, 0, 2, false, 5000, false},
        {"exact hit at t = 1 is passed over", {6, 0, 0}, 0, 3, false, 5000, false},
        {"hero 10 below", {0, -10, 0}, -HalfPi, 3, false, 5000, true},
        {"hero 11 below", {0, -11, 0}, -HalfPi, 3, false, 5000, false},
        {"always, whatever the clock", {0, 50, 0}, 0, 0, true, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutHero(c.hero);
        logic->shootDist = c.shootDist;
        logic->alwaysShoot = c.alwaysShoot;
        // Set again for each row, because every update turns the sensor.
        logic->sensorAngle = c.sensor;
        // Restarted so that sinceShot counts from here and not from the row before.
        logic->shotClock.Start();
        // Drops the sounds logged so far, so the check below sees this row's alone.
        NewSounds();
        const size_t before = GameStateManager::objects.size();
        Tick(c.sinceShot);
        EXPECT_EQ(logic->shooting, c.fires);
        EXPECT_EQ(GameStateManager::objects.size(), before + (c.fires ? 1 : 0));
        EXPECT_EQ(NewSounds(), c.fires ? std::vector<std::string>{"PlimShot2"} : std::vector<std::string>{});
    }
}

TEST_F(CloneEnemy, FacesTheHero)
{
    // A size other than 1 shows that turning flips the sign and keeps the magnitude. Positive
    // means facing left.
    clone->transform->localScale.x = 2.0f;
    PutHero({-30, 0, 0});
    Tick();
    EXPECT_EQ(clone->transform->localScale.x, 2.0f);
    PutHero({30, 0, 0});
    Tick();
    EXPECT_EQ(clone->transform->localScale.x, -2.0f);
}

TEST_F(CloneEnemy, BulletIsNamedTaggedAndFliesFromAboveTheShooter)
{
    clone->transform->localPosition = {1, 2, 0};
    PutHero({11, 2, 0});
    logic->alwaysShoot = true;
    // Queued before both updates below; the first roll shifts the aim in y, the second in x.
    Dice({0, 59}); // jitter: y - 2, x + 2
    Tick();
    Engine::GameObject* bullet = GameStateManager::FindObjectByName("normal_bullet0");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->tag, "normal_bullet");
    auto* shot = EnemyPart<PlimClone_shoot_comp>(bullet, "PlimClone_shoot_comp");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->origin, glm::vec3(1, 2, 0));
    EXPECT_EQ(bullet->transform->localScale, glm::vec3(2, 1, 0));
    EXPECT_EQ(logic->nameCounter, 1);

    // Tick did not update the bullet. This first update of its own does everything at once: aim,
    // placement, one step and rotation.
    shot->Update();
    // The aim runs from the shooter's position, not from the raised start: (11, 2) - (1, 2) is
    // (10, 0), and the jitter makes it (12, -2).
    const glm::vec3 d = glm::normalize(glm::vec3(12, -2, 0));
    EXPECT_NEAR(shot->direction.x, d.x, 1e-5);
    EXPECT_NEAR(shot->direction.y, d.y, 1e-5);
    // Placed 1.5 above and 2 along the aim, then one step of speed 1.
    EXPECT_NEAR(bullet->transform->localPosition.x, 1 + 2 * d.x + d.x, 1e-5);
    // The lead of 2 applies to x alone; y gets the fixed 1.5 and the step. With d about (0.986,
    // -0.164) the bullet ends near (3.96, 3.34).
    EXPECT_NEAR(bullet->transform->localPosition.y, 2 + 1.5f + d.y, 1e-5);
    EXPECT_NEAR(bullet->transform->localRotation.z, std::atan2(d.y, d.x), 1e-5);
}

TEST_F(CloneEnemy, BulletContactsByTag)
{
    // A bullet goes through other clones and untagged-like dummies; the remaining tags end it, and
    // only the player is hurt.
    const struct
    {
        const char* tag;
        bool gone;
        bool hurtsHero;
    } cases[] = {
        {"player", true, true},  {"ground", true, false}, {"wall", true, false},
        {"enemy", true, false},  {"sticky_bullet", true, false}, {"PlimClone", false, false},
        {"dummy", false, false},
    };
    logic->alwaysShoot = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // Built before the Tick, since firing raises the counter.
        const std::string name = "normal_bullet" + std::to_string(logic->nameCounter);
        Tick();
        Engine::GameObject* bullet = GameStateManager::FindObjectByName(name);
        ASSERT_NE(bullet, nullptr);
        cloneHits.kinds.clear();
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses.
        Engine::GameObject* other = c.tag == std::string("player") ? hero : Thing(c.tag, c.tag);
        Collide(other, bullet);
        // The bullet is gone within the contact itself, with no Step in between.
        EXPECT_EQ(IsLive(bullet), !c.gone);
        EXPECT_EQ(cloneHits.kinds, c.hurtsHero ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST_F(CloneEnemy, BulletWithoutAHeroStaysWhereItIs)
{
    GameStateManager::DestroyObject(hero);
    // Lets the removal take effect before the clone looks for its hero.
    Step();
    logic->shootDist = 100;
    // Range and wait are both generous, so the missing hero is all that can hold the shot back.
    Tick(5000);
    EXPECT_FALSE(logic->shooting) << "no hero, no shot";
    // Called directly to get past the gate and have a bullet with nobody to aim at.
    logic->Shoot();
    Engine::GameObject* bullet = GameStateManager::FindObjectByName("normal_bullet0");
    ASSERT_NE(bullet, nullptr);
    Step(3);
    EXPECT_EQ(bullet->transform->localPosition, glm::vec3(0.0f));
}

// Checks both kinds of jump. A near platform, centred 4 away, gets a plain jump; one 10 away gets
// a jelly jump, which also launches a jelly. A roll of 0 allows the jump and a 1 refuses it. The
// row with the low platform queues two zeros, so there the dice cannot be the reason for staying
// down.
TEST_F(CloneEnemy, JumpsOnlyAsTheGroundAndTheDiceAllow)
{
    const struct
    {
        const char* name;
        glm::vec3 ground;   // centre; every platform is 2 x 2
        float sensor;
        std::initializer_list<int> dice;
        bool armed;
        glm::vec3 velocity;
        bool jelly;
    } cases[] = {
        // A platform ahead: the clone jumps with its left force (it is left of the platform).
        {"plain jump", {4, 0.5f, 0}, 0, {0}, true, {-3, 10, 0}, false},
        {"plain jump the dice refuse", {4, 0.5f, 0}, 0, {1}, true, {0, 0, 0}, false},
        {"plain jump too soon", {4, 0.5f, 0}, 0, {0}, false, {0, 0, 0}, false},
        {"platform below is no jump", {4, -0.5f, 0}, 0, {0, 0}, true, {0, 0, 0}, false},
        {"jelly jump to the right", {10, 0.5f, 0}, 0, {0}, true, {5, 18, 0}, true},
        {"jelly jump to the left", {-10, 0.5f, 0}, 2 * HalfPi, {0}, true, {-5, 18, 0}, true},
        {"jelly jump the dice refuse", {10, 0.5f, 0}, 0, {1}, true, {0, 0, 0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one clone, and the row before may have left it moved, in the air or with
        // its jump spent.
        clone->transform->localPosition = glm::vec3(0.0f);
        BodyOf(clone)->velocity = glm::vec3(0.0f);
        logic->sensorAngle = c.sensor;
        logic->canJump = false;
        logic->jumping = false;
        // ArmJump advances from this start, while an unarmed row is left with a clock that has
        // hardly run.
        logic->jumpClock.Start();
        // Stored in the member because ArmJump collides the clone with it.
        ground = Thing("floor", "ground", c.ground);
        ground->transform->localScale = {2, 2, 1};
        if (c.armed)
            ArmJump();
        // Launches add up over the rows, so each row compares with its own starting count.
        const int launched = logic->launchedCount;
        Dice(c.dice);
        Tick();
        EXPECT_EQ(BodyOf(clone)->velocity, c.velocity);
        EXPECT_EQ(logic->jumping, c.velocity != glm::vec3(0.0f));
        EXPECT_EQ(logic->launchedCount, launched + (c.jelly ? 1 : 0));
        GameStateManager::DestroyObject(ground);
        // Clears the old platform away before the next row puts its own down.
        Step();
    }
}

TEST_F(CloneEnemy, JellyJumpWithAnEmptyPoolStillSpendsTheJump)
{
    ground = Thing("floor", "ground", {10, 0.5f, 0});
    ground->transform->localScale = {2, 2, 1};
    ArmJump();
    // Above maxLaunched, which is 7, so no jelly is to be had although the roll of 0 allows the
    // jump.
    logic->launchedCount = 8;
    const uint32_t before = logic->jumpClock.startTicks;
    Dice({0});
    Tick();
    EXPECT_EQ(BodyOf(clone)->velocity, glm::vec3(0.0f));
    EXPECT_FALSE(logic->jumping);
    EXPECT_FALSE(logic->canJump);
    // The clock was restarted even though nothing happened, so the clone has to wait the full
    // spacing before it can try again.
    EXPECT_GT(logic->jumpClock.startTicks, before);
}

TEST_F(CloneEnemy, TurretModeIgnoresTheGround)
{
    logic->turretMode = true;
    // The same platform that gives a plain jump in the table above, so turret mode is what keeps
    // the clone down.
    ground = Thing("floor", "ground", {4, 0.5f, 0});
    ground->transform->localScale = {2, 2, 1};
    ArmJump();
    // This only asks for Idle; the Tick makes the change. Outside turret mode the ground would ask
    // for Dummy.
    logic->machine.ChangeState(logic->machine.GetState("Idle"));
    Tick();
    EXPECT_EQ(StateOf(clone), "Idle");
    EXPECT_EQ(BodyOf(clone)->velocity, glm::vec3(0.0f));
}

TEST_F(CloneEnemy, LandingAfterAJumpPatrolsForOneFrame)
{
    // Far below, so it serves for the contact without being a platform to jump to.
    ground = Thing("floor", "ground", {0, -50, 0});
    clone->transform->localPosition = {7, 3, 0};
    Tick(); // the body is looked up in the update
    // Puts the clone in mid-jump by hand; the contact then has to stop the body, end the jump and
    // ask for Patrol.
    logic->jumping = true;
    BodyOf(clone)->velocity = {1, 2, 0};
    Collide(ground, clone);
    EXPECT_EQ(BodyOf(clone)->velocity, glm::vec3(0.0f));
    EXPECT_FALSE(logic->jumping);
    EXPECT_EQ(StateOf(clone), "Dummy") << "a change waits for the next update";
    Tick();
    EXPECT_EQ(StateOf(clone), "Patrol");
    EXPECT_EQ(clone->transform->localPosition, glm::vec3(7, 0, 0)) << "the path lies at height 0";
    Tick();
    EXPECT_EQ(StateOf(clone), "Dummy") << "the ground asks for Dummy again";
}

TEST_F(CloneEnemy, DiesOfSixBulletsOrTwoHeavyOnes)
{
    // One hit leaves 25 life, as a later test shows, and the sixth kills, which fits 30 life at 5
    // a hit. A heavy bullet has to take at least half.
    for (int hit = 1; hit <= 6; ++hit)
    {
        HitBy(clone, "normal_bullet");
        EXPECT_EQ(IsLive(clone), hit < 6) << "hit " << hit;
    }
    // The first clone is dead by now, so the heavy bullets need a fresh one.
    Engine::GameObject* second = MakeClone({20, 0, 0});
    HitBy(second, "powerful_bullet");
    EXPECT_TRUE(IsLive(second));
    HitBy(second, "powerful_bullet");
    EXPECT_FALSE(IsLive(second));
}

TEST_F(CloneEnemy, ItsOwnKindsBulletHurtsIt)
{
    Engine::GameObject* other = MakeClone({3, 0, 0});
    logic->alwaysShoot = true;
    Tick();
    Engine::GameObject* bullet = GameStateManager::FindObjectByName("normal_bullet0");
    // A clone does not stop the bullet, yet it loses life to it: the two sides of the contact are
    // settled separately.
    Collide(bullet, other);
    EXPECT_EQ(EnemyPart<life_comp>(other, "life_comp")->life, 25);
}

TEST_F(CloneEnemy, SensorTurnsAndWraps)
{
    Tick();
    EXPECT_FLOAT_EQ(logic->sensorAngle, 0.1f);
    // One turn of 0.1 gives 360.05. The angle restarts at exactly 0 and the 0.05 left over is
    // dropped.
    logic->sensorAngle = 359.95f;
    Tick();
    EXPECT_EQ(logic->sensorAngle, 0.0f);
}

TEST_F(CloneEnemy, SettingsRoundTripThroughTheLevelSection)
{
    logic->aNormalMin = 0.25f;
    logic->dJellyMax = 6.0f;
    logic->jumpForceJellyLeft = {-1, 2, 3};
    logic->jumpForceRight = {4, 5, 6};
    logic->shootDist = 2.5f;
    logic->turretMode = true;
    logic->alwaysShoot = true;
    Json::Value json;
    logic->WriteJson(json);
    // alwaysShoot is not saved with the level, so the copy is not checked for it.
    EXPECT_FALSE(json["PlimClone"].isMember("alwaysShoot"));
    PlimClone copy;
    // The cursor starts on the clone's own section, not on the object that holds it.
    Engine::JsonCursor it(json["PlimClone"]);
    copy.ReadJson(it);
    EXPECT_EQ(copy.aNormalMin, 0.25f);
    // Never changed above, so this shows that a default survives the trip as well.
    EXPECT_EQ(copy.bNormalMax, 1.0f);
    EXPECT_EQ(copy.dJellyMax, 6.0f);
    EXPECT_EQ(copy.jumpForceJellyLeft, glm::vec3(-1, 2, 3));
    EXPECT_EQ(copy.jumpForceRight, glm::vec3(4, 5, 6));
    EXPECT_EQ(copy.shootDist, 2.5f);
    EXPECT_TRUE(copy.turretMode);
}

TEST(ClonePatrolPath, SamplesByDistanceTravelled)
{
    PatrolPath path;
    // With no points the sample is the origin; with one it is that point, however far was
    // travelled.
    EXPECT_EQ(path.Sample(), glm::vec2(0.0f));
    path.AddPoint(0, {1, 1});
    path.travelled = 3;
    EXPECT_EQ(path.Sample(), glm::vec2(1, 1));
    path.AddPoint(0, {4, 5});
    path.AddPoint(0, {4, 7});
    // From (1, 1) to (4, 5) is a 3-4-5 triangle, so 5; the second leg is 2 straight up.
    ASSERT_EQ(path.segmentLengths, (std::vector<float>{5, 2}));
    // 2.5 is half of the first leg, and 6 is one unit into the second. Distances before the start
    // or past 7 stay at the end points.
    const struct
    {
        float travelled;
        glm::vec2 at;
    } cases[] = {
        {-1, {1, 1}}, {0, {1, 1}}, {2.5f, {2.5f, 3}}, {5, {4, 5}}, {6, {4, 6}}, {7, {4, 7}}, {9, {4, 7}},
    };
    for (const auto& c : cases)
    {
        path.travelled = c.travelled;
        const glm::vec2 at = path.Sample();
        EXPECT_NEAR(at.x, c.at.x, 1e-5) << c.travelled;
        EXPECT_NEAR(at.y, c.at.y, 1e-5) << c.travelled;
    }
}

// Runs the states on a plain object without PlimClone. Their idle clock and patrol path are
// globals, so a test must set what it relies on.
class CloneStatesAlone : public CloneFixture
{
};

TEST_F(CloneStatesAlone, IdleWaitsTwoSecondsOnTheSharedClock)
{
    Engine::GameObject* object = Thing("walker", "dummy");
    StateMachine machine(object);
    // All three are needed, since the states ask for one another by name.
    machine.AddState(new CloneIdle());
    machine.AddState(new ClonePatrol(object));
    machine.AddState(new CloneDummy());
    machine.SetInitialState();
    Engine::State* idle = machine.GetState("Idle");
    idle->Update();
    EXPECT_TRUE(cloneIdleClock.IsStarted());
    FakeClock::Advance(2000);
    idle->Update();
    // At exactly 2000 ms the wait is not over; one more millisecond asks for Patrol and stops the
    // clock. The machine itself is never updated, so the request stays readable in nextState.
    EXPECT_EQ(machine.nextState->name, "Dummy");
    FakeClock::Advance(1);
    idle->Update();
    EXPECT_EQ(machine.nextState->name, "Patrol");
    EXPECT_FALSE(cloneIdleClock.IsStarted());
}

TEST_F(CloneStatesAlone, PatrolWalksTwentyUnitsThenMayRest)
{
    const struct
    {
        int dice;
        const char* next;
        bool rebuilt;
    } cases[] = {{0, "Idle", true}, {1, "Dummy", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dice);
        Engine::GameObject* object = Thing("walker", "dummy", {3, 9, 4});
        StateMachine machine(object);
        machine.AddState(new CloneIdle());
        machine.AddState(new ClonePatrol(object));
        machine.AddState(new CloneDummy());
        machine.SetInitialState();
        auto* patrol = static_cast<ClonePatrol*>(machine.GetState("Patrol"));
        // Shared by all patrols, so the row before would otherwise decide where this walk begins.
        clonePatrolPath.travelled = 0;
        patrol->Update();
        EXPECT_FLOAT_EQ(clonePatrolPath.Length(), 20.0f);
        // The first update builds the path round the object's x, drops its y and z, and samples
        // before it advances, so x is still 3.
        EXPECT_EQ(object->transform->localPosition, glm::vec3(3, 0, 0));
        patrol->Update();
        EXPECT_NEAR(object->transform->localPosition.x, 2.9f, 1e-5) << "first towards x - 5";
        // One step of 0.1 takes this to 20.05, past the end, where the distance goes back to 0 and
        // the dice choose: 0 rests and has the path built anew, 1 keeps it.
        clonePatrolPath.travelled = 19.95f;
        Dice({c.dice});
        patrol->Update();
        EXPECT_EQ(clonePatrolPath.travelled, 0.0f);
        EXPECT_EQ(machine.nextState->name, c.next);
        EXPECT_EQ(patrol->pathBuilt, !c.rebuilt);
    }
}

TEST_F(CloneStatesAlone, TwoClonesShareOnePath)
{
    Engine::GameObject* first = Thing("first", "dummy", {0, 0, 0});
    Engine::GameObject* second = Thing("second", "dummy", {100, 0, 0});
    ClonePatrol one(first), two(second);
    one.Update();
    two.Update();
    // Each update samples and then adds 0.1 to the shared distance. Two updates have passed, so
    // this one samples at 0.2, on the path the second clone laid.
    one.Update();
    EXPECT_NEAR(first->transform->localPosition.x, 100 - 0.2f, 1e-4) << "the path now lies round the second";
}

class CloneAnimation : public CloneEnemy
{
};

TEST_F(CloneAnimation, WarmsUpThenPlaysTheShotWindowsAndIdles)
{
    auto* actions = EnemyPart<PlimCloneActions>(clone, "PlimCloneActions");
    ASSERT_NE(actions, nullptr);
    // Reading the calls also empties the log, so each check covers just what happened since the
    // last one.
    EXPECT_EQ(NewCalls(clone), (std::vector<std::string>{"set 1 AntiShot", "set 2 AntiAim"}));
    for (int i = 0; i < PlimCloneActions::WarmUpUpdates; ++i)
        actions->Update();
    EXPECT_TRUE(NewCalls(clone).empty());
    // The first update after the warm-up sets the pair again and opens the window counted below.
    actions->Update();
    EXPECT_EQ(NewCalls(clone), (std::vector<std::string>{"set 1 AntiShot", "set 2 AntiAim"}));
    // The counter passes the 45-frame window on its 47th look.
    for (int i = 0; i < 45; ++i)
        actions->Update();
    EXPECT_TRUE(NewCalls(clone).empty());
    actions->Update();
    EXPECT_EQ(NewCalls(clone), (std::vector<std::string>{"clear 2", "clear 1", "set 0 AntiIdle loop"}));
    actions->Update();
    EXPECT_TRUE(NewCalls(clone).empty()) << "idle is set only when it is not current";

    logic->shooting = true;
    actions->Update();
    EXPECT_EQ(NewCalls(clone), (std::vector<std::string>{"set 1 AntiShot", "set 2 AntiAim"}));
    // Only the driver is updated here, so nothing else would lower the flag and the shot would
    // seem to go on.
    logic->shooting = false;
    for (int i = 0; i < 41; ++i)
        actions->Update();
    // No idle call this time: the loop on track 0 kept running underneath the shot.
    EXPECT_EQ(NewCalls(clone), (std::vector<std::string>{"clear 2", "clear 1"}));
}
