// The rolling enemy: its sight along the ground, the attack run from crouch to rise,
// the latch that shields it during a run, contact damage, its collider shapes, jelly,
// its file section, and its animation driver that also ends it.
#include "EnemyFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/check_armagedon_actions.h"
#include "Game/Enemies/life_comp.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <cmath>

// Drives one rolling enemy with a fake clock and a hand-placed hero, and checks its states,
// positions, collider sizes, recorded hits, animation calls and sounds. SetUp builds the enemy at
// the origin and looks up its components, which the tests then read and write directly. A full run
// goes Search, Crouch, Roll, Brake, Wait, Return, Rise and back to Search. The attack latch, the
// contact flag, the jelly count and the clocks carry over between frames, so the order of arming,
// stepping and hitting decides each outcome.
class RollingEnemy : public EnemyFixture
{
protected:
    // The hero starts 200 units off, out of sight, so no run begins until a test moves it nearer.
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use these
    // pointers without checking them again.
    void SetUp() override
    {
        EnemyFixture::SetUp();
        PutHero({200, 0, 0});
        enemy = Enemy("Armagedon", glm::vec3(0.0f));
        armagedon = dynamic_cast<Armagedon*>(enemy->FindComponent("Armagedon"));
        life = dynamic_cast<life_comp*>(enemy->FindComponent("life_comp"));
        collider = dynamic_cast<Engine::physics::BoxCollider*>(enemy->FindComponent("BoxCollider"));
        driver = dynamic_cast<check_armagedon_actions*>(enemy->FindComponent("check_armagedon_actions"));
        ASSERT_TRUE(armagedon && life && collider && driver);
    }

    glm::vec3 At() const { return enemy->transform->localPosition; }
    // One millisecond past the current interval: with the default of 1750 the clock moves by 1751.
    // The interval is read at the moment of the call, so a jellied enemy gets a longer wait.
    void ArmAttack() { FakeClock::Advance(uint32_t(armagedon->attackFrequency) + 1); }
    // Counts the frames until the state changes, including the frame that changes it. It stops at
    // any other state, so callers assert separately which state came next.
    int FramesIn(int state)
    {
        return StepUntil([&] { return armagedon->state != state; });
    }
    // From search to the start of the roll, the hero standing `heroX` ahead on the ground.
    void StartRun(float heroX)
    {
        // With its feet at height 0 the hero's circle is centred at height 1, within its radius of
        // 1.5 from the ground ray, so it is still seen. The aim is then purely horizontal.
        PutHero({heroX, 0, 0});
        ArmAttack();
        Step();
        ASSERT_EQ(armagedon->state, Armagedon::Crouch);
        FramesIn(Armagedon::Crouch);
        ASSERT_EQ(armagedon->state, Armagedon::Roll);
    }

    Engine::GameObject* enemy = nullptr;
    Armagedon* armagedon = nullptr;
    life_comp* life = nullptr;
    Engine::physics::BoxCollider* collider = nullptr;
    check_armagedon_actions* driver = nullptr;
};

TEST_F(RollingEnemy, InitializeMakesItAFallingBodyWithAStandingBox)
{
    EXPECT_EQ(enemy->tag, "enemy");
    auto* body = dynamic_cast<Engine::physics::RigidBody*>(enemy->FindComponent("RigidBody"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->state, Engine::physics::Dynamic);
    // 0.02 is 1/50, a mass of 50.
    EXPECT_FLOAT_EQ(body->inverseMass, 0.02f);
    EXPECT_EQ(body->acceleration, glm::vec3(0, -9.81f, 0));
    EXPECT_FLOAT_EQ(body->linearDamping, 0.99f);
    EXPECT_FLOAT_EQ(body->angularDamping, 0.8f);
    EXPECT_EQ(collider->Size, glm::vec3(3, 12, 1));
    EXPECT_EQ(collider->Offset, glm::vec3(0, 6, 0));
    // Running out of life must not remove the object by itself: the driver has to stay alive to
    // play the death animation, and then removes it.
    EXPECT_FALSE(life->destroyOnDeath);
    EXPECT_TRUE(armagedon->left);
    EXPECT_FALSE(armagedon->debug);
    EXPECT_NE(enemy->FindComponent("SkeletonRenderable"), nullptr);
}

TEST_F(RollingEnemy, ColliderShapesFollowTheScaleEvenMirrored)
{
    // At scale 1 the box is 3 x 12 standing and 3 x 6 rolled. Scale (2, 0.5) gives 3 x 2 = 6 wide
    // and 12 x 0.5 = 6 or 6 x 0.5 = 3 high. The mirrored scale of -2 must give the same positive
    // width. The offset is half the height, which keeps the bottom of the box at the feet.
    for (glm::vec3 scale : {glm::vec3(2, 0.5f, 1), glm::vec3(-2, 0.5f, 1)})
    {
        SCOPED_TRACE(testing::Message() << "scale x " << scale.x);
        Engine::GameObject* other = Thing("mirrored", "dummy");
        // The scale has to be set before the component is added, because the standing shape is
        // checked straight afterwards, without a frame in between.
        other->transform->localScale = scale;
        other->AddComponent("Armagedon");
        auto* box = dynamic_cast<Engine::physics::BoxCollider*>(other->FindComponent("BoxCollider"));
        auto* roller = dynamic_cast<Armagedon*>(other->FindComponent("Armagedon"));
        EXPECT_EQ(box->Size, glm::vec3(6, 6, 1)) << "standing";
        EXPECT_EQ(box->Offset, glm::vec3(0, 3, 0));
        roller->RolledShape();
        EXPECT_EQ(box->Size, glm::vec3(6, 3, 1));
        EXPECT_EQ(box->Offset, glm::vec3(0, 1.5f, 0));
    }
}

// The hero's circle (radius 1.5) is centred one scale-height above its feet; the ray runs
// along the ground toward the hero's side.
TEST_F(RollingEnemy, SeesTheHeroOnlyOnItsRayWithinRange)
{
    // At hero height -1 the circle's centre lies on the ray, so only distance decides: 11.4 - 1.5
    // = 9.9 is seen and 11.6 - 1.5 = 10.1 is not, which puts the reach at 10. At x 5 only height
    // decides: 0.45 puts the centre 1.45 above the ray, inside the radius, while 0.55 and -2.55
    // put it 1.55 away. At x 0.5 the ray starts inside the circle, and that counts as seen.
    const struct
    {
        glm::vec2 hero;
        bool sees;
    } cases[] = {
        {{5, -1}, true},    {{-5, -1}, true},    {{11.4f, -1}, true}, {{11.6f, -1}, false},
        {{5, 0}, true},     {{5, 0.45f}, true},  {{5, 0.55f}, false}, {{5, -2.55f}, false},
        {{0.5f, -1}, true}, {{-30, -1}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hero at " << c.hero.x << "," << c.hero.y);
        // A sighting in the previous case left it crouching, and only a searching enemy looks for
        // the hero.
        armagedon->state = Armagedon::Search;
        PutHero(glm::vec3(c.hero, 0));
        // The clock is run out for every case, so a false result can only come from the sight
        // test.
        ArmAttack();
        Step();
        EXPECT_EQ(armagedon->state == Armagedon::Crouch, c.sees);
    }
}

TEST_F(RollingEnemy, WaitsForItsAttackClockAndNotDuringARun)
{
    PutHero({5, -1, 0});
    armagedon->attackClock.Start();
    // 1700 plus one frame is still short of the 1750 interval, although the hero stands in plain
    // sight.
    FakeClock::Advance(1700);
    Step();
    EXPECT_EQ(armagedon->state, Armagedon::Search);
    // Now the clock has run out and the hero is visible, so the latch alone holds the attack back.
    armagedon->attackLatch = true;
    ArmAttack();
    Step();
    EXPECT_EQ(armagedon->state, Armagedon::Search);
    // Nothing is armed again here: the blocked frame must leave the clock run out, so that
    // clearing the latch is enough to start the attack.
    armagedon->attackLatch = false;
    Step();
    EXPECT_EQ(armagedon->state, Armagedon::Crouch);
}

TEST_F(RollingEnemy, AWholeRunFromCrouchToRise)
{
    // A known starting sign makes both turns visible: -1 faces right, toward the hero at x 5, and
    // +1 faces left, toward home.
    enemy->transform->localScale.x = 1.0f;
    PutHero({5, -1, 0});
    ArmAttack();
    Step();
    ASSERT_EQ(armagedon->state, Armagedon::Crouch);
    // The first crouching frame takes aim; the next turns toward it.
    Step(2);
    EXPECT_EQ(enemy->transform->localScale.x, -1.0f) << "faces its roll";
    EXPECT_EQ(collider->Size, glm::vec3(3, 6, 1)) << "rolled up";

    // The two frames already stepped belong to the crouch, so 60 more complete its 62.
    EXPECT_EQ(2 + FramesIn(Armagedon::Crouch), 62);
    ASSERT_EQ(armagedon->state, Armagedon::Roll);
    EXPECT_TRUE(armagedon->attackLatch);
    const float dirX = armagedon->rollDirection.x;
    // The aim is the normalized vector to the hero's position (5, -1), whose length is the square
    // root of 26, so dirX is about 0.981.
    EXPECT_NEAR(dirX, 5 / std::sqrt(26.0f), 1e-5);

    // Half a unit a frame along the roll direction, until 0.75 x 15 from home.
    const int rollFrames = FramesIn(Armagedon::Roll);
    // Each frame covers 0.5 x 0.981 = 0.490 in x, and 11.25 / 0.490 = 22.9, so frame 23 is the
    // first one past the limit, at about 11.28.
    EXPECT_EQ(rollFrames, int(std::ceil(11.25f / (0.5f * dirX))));
    const float rolledTo = At().x;
    EXPECT_GT(rolledTo, 11.25f);
    EXPECT_EQ(armagedon->state, Armagedon::Brake);
    // A roll that ends by distance drops the latch here. One ended by touching the hero keeps it,
    // as the contact test below shows.
    EXPECT_FALSE(armagedon->attackLatch);
    EXPECT_TRUE(armagedon->standUp);

    EXPECT_EQ(FramesIn(Armagedon::Brake), 92);
    // Of the 92 braking frames 50 move it, a quarter unit each along the roll direction: about
    // 12.26 in x, which leaves it near 23.5.
    EXPECT_NEAR(At().x - rolledTo, 50 * 0.25f * dirX, 1e-3) << "slides for 55% of the braking";
    EXPECT_EQ(collider->Size, glm::vec3(3, 12, 1));

    ASSERT_EQ(armagedon->state, Armagedon::Wait);
    const float waitedAt = At().x;
    EXPECT_EQ(FramesIn(Armagedon::Wait), 62);
    EXPECT_EQ(At().x, waitedAt);
    EXPECT_EQ(enemy->transform->localScale.x, 1.0f) << "turned about while waiting";

    ASSERT_EQ(armagedon->state, Armagedon::Return);
    FramesIn(Armagedon::Return);
    EXPECT_LT(At().x, 12.5f) << "rolls home until within 12.5 units";
    // The two bounds leave room for one half-unit step past the 12.5 limit and no more.
    EXPECT_GT(At().x, 12.0f);
    ASSERT_EQ(armagedon->state, Armagedon::Rise);

    EXPECT_EQ(FramesIn(Armagedon::Rise), 92);
    // Compared exactly, without a tolerance: the rise has to end on the home position itself, not
    // merely close to it.
    EXPECT_EQ(At().x, 0.0f) << "stands up at home, not past it";
    EXPECT_EQ(armagedon->state, Armagedon::Search);
    // The roll went past the hero's x of 5, yet no hit was recorded: damage comes from a reported
    // collision, not from being near.
    EXPECT_TRUE(hits.kinds.empty());
}

TEST_F(RollingEnemy, ARunShieldsItFromBulletsAndJellyButNotFromWater)
{
    const struct
    {
        const char* tag;
        int damage;
        int jelly;
    } outside[] = {{"normal_bullet", 25, 0}, {"powerful_bullet", 50, 0}, {"sticky_bullet", 0, 1}};
    for (const auto& h : outside)
    {
        SCOPED_TRACE(h.tag);
        // Refilled for each bullet, so the losses of 25 and 50 are measured from the same amount
        // and none of them kills.
        life->life = 1000;
        armagedon->jellyCount = 0;
        HitBy(enemy, h.tag);
        EXPECT_EQ(life->life, 1000 - h.damage);
        EXPECT_EQ(armagedon->jellyCount, h.jelly);
    }
    life->life = 100;
    // The bullets above left this flag set. It is cleared so that finding it false later proves
    // that a latched enemy ignores the hit altogether.
    life->hit = false;
    StartRun(5);
    for (const char* tag : {"normal_bullet", "powerful_bullet", "sticky_bullet"})
        HitBy(enemy, tag);
    EXPECT_EQ(life->life, 100);
    EXPECT_FALSE(life->hit);
    EXPECT_EQ(armagedon->jellyCount, 0);
    // The "kill" tag gets past the latch that has just stopped all three bullets.
    HitBy(enemy, "kill");
    EXPECT_TRUE(life->dead);
    EXPECT_TRUE(IsLive(enemy)) << "the driver removes it after the death animation";
}

TEST_F(RollingEnemy, TouchingTheHeroHurtsOncePerArming)
{
    Collide(hero, enemy);
    // No time passes between the two collisions, so the second one finds the contact clock still
    // running and adds no hit.
    Collide(hero, enemy);
    EXPECT_EQ(hits.kinds, std::vector<int>{5});
    EXPECT_TRUE(armagedon->playerContact);

    // The flag set while it searched stops the next roll on its first moving frame,
    // leaving the latch set: it cannot be hurt until it is home again.
    StartRun(5);
    const float before = At().x;
    // A single frame both moves the enemy and uses up the contact flag, so the roll turns into
    // braking after one step instead of more than twenty.
    Step();
    EXPECT_GT(At().x, before);
    EXPECT_EQ(armagedon->state, Armagedon::Brake);
    EXPECT_FALSE(armagedon->playerContact);
    EXPECT_TRUE(armagedon->attackLatch);

    // The contact clock restarted on that frame: half a second must pass.
    FakeClock::Advance(400);
    // 400 ms after the restart is too early. The next try comes at 600 ms, past the half second,
    // and hurts again.
    Collide(hero, enemy);
    EXPECT_EQ(hits.kinds.size(), 1u);
    FakeClock::Advance(200);
    Collide(hero, enemy);
    EXPECT_EQ(hits.kinds.size(), 2u);

    HitBy(enemy, "normal_bullet");
    EXPECT_EQ(life->life, 100);
    // Brake, Wait and Return are all stepped through with the latch up. It is down once the rise
    // begins, so the next bullet takes 25 from the full 100.
    StepUntil([&] { return armagedon->state == Armagedon::Rise; });
    EXPECT_FALSE(armagedon->attackLatch);
    HitBy(enemy, "normal_bullet");
    EXPECT_EQ(life->life, 75);
}

TEST_F(RollingEnemy, StandingExactlyAtHomeOrOnTheHeroStaysFinite)
{
    // Distances to home and to the hero are both zero here. Normalizing a zero vector yields NaN,
    // and one NaN added to the position would spoil every later frame.
    PutHero(At());
    armagedon->state = Armagedon::Rise;
    Step(5);
    armagedon->state = Armagedon::Return;
    Step();
    armagedon->state = Armagedon::Crouch;
    Step();
    EXPECT_TRUE(std::isfinite(At().x) && std::isfinite(At().y));
    EXPECT_TRUE(std::isfinite(armagedon->rollDirection.x));
    EXPECT_TRUE(std::isfinite(armagedon->toPlayer.x));
}

TEST_F(RollingEnemy, JellyLengthensTheIntervalWhichTimeNeverShortensBelowTheDefault)
{
    // 1750 is already below the 2000 floor.
    FakeClock::Advance(5000);
    // A second argument of 0 keeps the clock still during the step, so only FakeClock::Advance
    // lets time pass in this test.
    Step(1, 0);
    EXPECT_EQ(armagedon->attackFrequency, 1750);

    for (int i = 0; i < 8; ++i)
        HitBy(enemy, "sticky_bullet");
    Step(1, 0);
    EXPECT_EQ(armagedon->attackFrequency, 1850);
    Step(40, 0);
    // From 1850, 22 frames of +100 reach 4050: 3950 is still below 4000 and gets one more raise.
    // The remaining 18 frames change nothing.
    EXPECT_EQ(armagedon->attackFrequency, 4050) << "+100 a frame while below 4000";
    EXPECT_EQ(armagedon->jellyCount, 8);

    FakeClock::Advance(1001);
    Step(1, 0);
    EXPECT_EQ(armagedon->jellyCount, 7);
    // With that second gone, one jelly wears off and the interval drops by 500, from 4050 to 3550.
    EXPECT_EQ(armagedon->attackFrequency, 3550);

    for (int i = 0; i < 6; ++i)
        HitBy(enemy, "sticky_bullet");
    Step(1, 0);
    // 7 + 6 = 13, and a single frame without any passing time brings it to 12, so this fall does
    // not depend on the clock.
    EXPECT_EQ(armagedon->jellyCount, 12) << "above ten it falls by one a frame";
}

TEST_F(RollingEnemy, SettingsSurviveTheirFileSection)
{
    int value = 1;
    // The fields get the distinct values 1 to 13, so two settings swapped between writing and
    // reading would show. The list that reads them back must keep the same order.
    for (int* field : {&armagedon->attackDistance, &armagedon->attackFrequency, &armagedon->attackRange,
                       &armagedon->increaseSpawnTime, &armagedon->jellyEffectCount, &armagedon->jellyMaxTime,
                       &armagedon->jellyReduceCounter, &armagedon->maxAttackTime, &armagedon->maxJellyCounter,
                       &armagedon->minAttackTime, &armagedon->normal_bulletDamage, &armagedon->powerful_bulletDamage,
                       &armagedon->reduceSpawnTime})
        *field = value++;
    // Both flags are set to the opposite of their starting values, so a setting that was not read
    // back cannot pass unnoticed.
    armagedon->debug = true;
    armagedon->left = false;
    armagedon->speed = 0.75f;
    Json::Value sections;
    armagedon->WriteJson(sections);
    // 13 integers, two flags and the speed. A newly saved field has to raise this count and join
    // the checks below.
    ASSERT_EQ(sections["Armagedon"].size(), 16u);

    Armagedon copy;
    Engine::JsonCursor it(sections["Armagedon"]);
    copy.ReadJson(it);
    value = 1;
    for (int field : {copy.attackDistance, copy.attackFrequency, copy.attackRange, copy.increaseSpawnTime,
                      copy.jellyEffectCount, copy.jellyMaxTime, copy.jellyReduceCounter, copy.maxAttackTime,
                      copy.maxJellyCounter, copy.minAttackTime, copy.normal_bulletDamage, copy.powerful_bulletDamage,
                      copy.reduceSpawnTime})
        EXPECT_EQ(field, value++);
    EXPECT_TRUE(copy.debug);
    EXPECT_FALSE(copy.left);
    EXPECT_EQ(copy.speed, 0.75f);
}

// The driver shows last frame's choice, so each state's animation appears one frame late.
TEST_F(RollingEnemy, DriverPlaysEachStatesAnimationOneFrameLate)
{
    // Each row lists what the previous row's state chose. The Roll row shows the crouch's "Jump
    // loop", and the Return row shows the roll's animation and sound. Return chooses the same
    // rolling animation again, so the Brake row has no calls. The first row shows the driver's
    // initial choice, "Lift".
    const struct
    {
        int state;
        std::vector<std::string> calls;
        std::vector<std::string> sounds;
    } frames[] = {
        {Armagedon::Search, {"set 0 Lift", "scale 0 1.5"}, {}},
        {Armagedon::Search, {"set 0 Idle loop"}, {"ArmagedonIdle1"}},
        {Armagedon::Crouch, {}, {}},
        {Armagedon::Roll, {"set 0 Jump loop", "scale 0 1.5"}, {}},
        {Armagedon::Return, {"set 0 Roll loop", "scale 0 1.5"}, {"DozorRolling"}},
        {Armagedon::Brake, {}, {}},
        {Armagedon::Wait, {"set 0 Lift", "scale 0 1.5"}, {}},
        {Armagedon::Rise, {"set 0 Jump loop", "scale 0 1.5"}, {}},
        {Armagedon::Search, {"set 0 Lift", "scale 0 1.5"}, {}},
        {Armagedon::Search, {"set 0 Idle loop"}, {"ArmagedonIdle1"}},
        {Armagedon::Search, {}, {}},
    };
    for (const auto& f : frames)
    {
        SCOPED_TRACE(testing::Message() << "state " << f.state);
        armagedon->state = f.state;
        // Only the driver is updated, so the enemy's own logic cannot move on from the state just
        // set.
        driver->Update();
        EXPECT_EQ(NewCalls(enemy), f.calls);
        EXPECT_EQ(NewSounds(), f.sounds);
    }
}

TEST_F(RollingEnemy, DriverShowsAHurtForHalfASecond)
{
    // Two updates are needed to settle: the first shows the initial "Lift" and chooses idle, the
    // second shows idle and growls.
    driver->Update();
    driver->Update();
    NewCalls(enemy);
    HitBy(enemy, "normal_bullet");
    driver->Update(); // still idle; chooses the hurt
    driver->Update();
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Damage loop"});
    FakeClock::Advance(500);
    driver->Update();
    // Exactly 500 ms is not enough; the flag is cleared only once more than that has passed.
    EXPECT_TRUE(life->hit);
    FakeClock::Advance(1);
    driver->Update();
    EXPECT_FALSE(life->hit);
    driver->Update();
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Idle loop"});
    // The sounds were not collected earlier, so this list covers the whole test: one growl from
    // settling and one after the hurt.
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"ArmagedonIdle1", "ArmagedonIdle1"})) << "idle growls again after a hurt";
}

TEST_F(RollingEnemy, DriverRemovesTheDeadAfterTheDeathAnimation)
{
    driver->Update();
    HitBy(enemy, "powerful_bullet");
    // 50 + 50 uses up the whole life of 100.
    HitBy(enemy, "powerful_bullet");
    ASSERT_TRUE(life->dead);
    NewSounds();
    // The first frame still shows the idle chosen before the hits, hence its growl. The second
    // shows the death animation and cries.
    Step(2, 0);
    EXPECT_EQ(SkeletonOf(enemy)->current, "Kill");
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"ArmagedonIdle1", "ArmagedonDie2"}));
    FakeClock::Advance(1767);
    Step(1, 0);
    // The object outlives 1767 ms exactly and goes one millisecond later.
    EXPECT_TRUE(IsLive(enemy));
    FakeClock::Advance(1);
    Step(1, 0);
    EXPECT_FALSE(IsLive(enemy));
}

TEST_F(RollingEnemy, DriverVolumeFallsWithHorizontalDistance)
{
    // The enemy stands at x 0, so the volume is 4 / |hero x|: 4 / 2 = 2, 4 / 8 = 0.5, 4 / 20 =
    // 0.2. It stops falling at 4 / 44 = 1/11, which the hero at 45 and at 300 still gets. The
    // hero's height of 7 and depth of 3 have no effect.
    const struct
    {
        float heroX;
        float volume;
    } cases[] = {{2, 2.0f}, {-8, 0.5f}, {44, 1 / 11.0f}, {45, 1 / 11.0f}, {300, 1 / 11.0f}, {20, 0.2f}};
    for (const auto& c : cases)
    {
        PutHero({c.heroX, 7, 3});
        driver->Update();
        EXPECT_FLOAT_EQ(driver->volume, c.volume) << "hero at x " << c.heroX;
    }
}

TEST_F(RollingEnemy, TheRollRumbleIsOneVoiceForAllRollingEnemies)
{
    StartAudio({"DozorRolling"});
    Engine::GameObject* second = Enemy("Armagedon", {30, 0, 0});
    auto* secondDriver = dynamic_cast<check_armagedon_actions*>(second->FindComponent("check_armagedon_actions"));
    auto* secondRoller = dynamic_cast<Armagedon*>(second->FindComponent("Armagedon"));
    armagedon->state = secondRoller->state = Armagedon::Roll;
    // The first pass only chooses the roll; the second shows it, and that is when both drivers
    // could ask for the rumble.
    for (int i = 0; i < 2; ++i)
    {
        driver->Update();
        secondDriver->Update();
    }
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"DozorRolling"});
    ASSERT_TRUE(check_armagedon_actions::rollVoice && check_armagedon_actions::rollVoice->IsPlaying());

    // Once the rumble has ended, the next roll starts it again.
    NewAudioManager::Stop(check_armagedon_actions::rollVoice);
    // The driver has to leave the rolling animation first, since it starts a sound only when the
    // animation changes. Each change again takes two updates.
    armagedon->state = Armagedon::Brake;
    driver->Update();
    driver->Update();
    armagedon->state = Armagedon::Roll;
    driver->Update();
    driver->Update();
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"DozorRolling"});
}
