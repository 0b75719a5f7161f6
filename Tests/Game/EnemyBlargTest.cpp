// The flying enemy: its drift, dive, wait, return, stun and death, jelly's effect on
// its attack interval, its settings file section, and its animation driver.
#include "EnemyFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Game/Enemies/Blarg.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"
#include "Game/Enemies/check_blarg_actions.h"
#include "Game/Enemies/life_comp.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>

// Checks the flying enemy by placing the hero, moving a fake clock and stepping frames. SetUp puts
// one enemy at Home with the hero out of range; the tests then set its state or fields and follow
// positions, hits, animation calls and sounds. An attack leads from Patrol through Attack and
// ReturnHome back to Patrol, with WaitAfterHit in between when the dive hits. Contact, jelly and
// home flags persist between frames, so a case that reuses the enemy resets them first.
class FlyingEnemy : public EnemyFixture
{
protected:
    // Away from the origin on purpose of measurement: a distance taken from the origin instead of
    // from home would give different results in the tests below.
    static constexpr glm::vec3 Home{10.0f, 5.0f, 0.0f};

    void SetUp() override
    {
        EnemyFixture::SetUp();
        // Far away: no attack until a test brings the hero near.
        PutHero({200, 0, 0});
        enemy = Enemy("Blarg", Home);
        blarg = dynamic_cast<Blarg*>(enemy->FindComponent("Blarg"));
        life = dynamic_cast<life_comp*>(enemy->FindComponent("life_comp"));
        ASSERT_TRUE(blarg && life);
    }

    glm::vec3 At() const { return enemy->transform->localPosition; }
    // The attack clock has run past the attack interval.
    void ArmAttack() { FakeClock::Advance(uint32_t(blarg->attackFrequency) + 1); }

    Engine::GameObject* enemy = nullptr;
    Blarg* blarg = nullptr;
    life_comp* life = nullptr;
};

TEST_F(FlyingEnemy, InitializeTagsAndEquipsIt)
{
    EXPECT_EQ(enemy->tag, "enemy");
    EXPECT_NE(enemy->FindComponent("SkeletonRenderable"), nullptr);
    EXPECT_NE(enemy->FindComponent("check_blarg_actions"), nullptr);
    EXPECT_FALSE(life->destroyOnDeath);
    EXPECT_EQ(blarg->state, Blarg::Patrol);
}

TEST_F(FlyingEnemy, DriftStaysWithinItsBand)
{
    // A step is 0.125 and the drift turns only after passing the limit, so a distance of 2 is
    // reached in 16 steps and exceeded by the 17th, at 2.125. Zero or a negative distance stops
    // the drift on that axis, while the other axis goes on.
    const struct
    {
        glm::vec3 moveDistance;
        float xReach;
        float yReach;
    } cases[] = {
        {{2, 0, 0}, 2.125f, 0.0f},
        {{0, 0, 0}, 0.0f, 0.0f},
        {{2, 1, 0}, 2.125f, 1.125f},
        {{-1, 3, 0}, 0.0f, 3.125f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "moveDistance " << c.moveDistance.x << "," << c.moveDistance.y);
        enemy->transform->localPosition = Home;
        // Makes the next step take the current position as home again, so each case starts afresh
        // from Home.
        blarg->homePending = true;
        blarg->patrolDirection = {1, 1};
        blarg->moveDistance = c.moveDistance;
        // Inverted extremes, so that the first sample replaces both.
        glm::vec2 low(1e9f), high(-1e9f);
        Step();
        EXPECT_FLOAT_EQ(std::fabs(At().x - Home.x), c.xReach > 0 ? 0.125f : 0.0f) << "a step is speed / 2";
        // The widest band, 3.125, takes 25 steps from the middle to an edge and 100 for a full
        // swing, so 200 frames visit both edges in every case.
        for (int i = 0; i < 200; ++i)
        {
            Step();
            low = glm::min(low, glm::vec2(At()));
            high = glm::max(high, glm::vec2(At()));
        }
        EXPECT_NEAR(high.x - Home.x, c.xReach, 1e-4);
        EXPECT_NEAR(Home.x - low.x, c.xReach, 1e-4);
        EXPECT_NEAR(high.y - Home.y, c.yReach, 1e-4);
        EXPECT_NEAR(Home.y - low.y, c.yReach, 1e-4);
        EXPECT_EQ(blarg->state, Blarg::Patrol);
    }
}

TEST_F(FlyingEnemy, FacesTheHeroOnPatrolAndAwayOnTheWayHome)
{
    // A size other than 1 shows that turning changes only the sign of the scale. The hero is 100
    // units away, far enough that no attack interferes.
    enemy->transform->localScale.x = 2.0f;
    PutHero({Home.x + 100, Home.y, 0});
    Step();
    EXPECT_EQ(enemy->transform->localScale.x, -2.0f);
    PutHero({Home.x - 100, Home.y, 0});
    Step();
    EXPECT_EQ(enemy->transform->localScale.x, 2.0f);
    // The hero has not moved and is still on the left, so only the change of state can cause this
    // turn.
    blarg->state = Blarg::ReturnHome;
    Step();
    EXPECT_EQ(enemy->transform->localScale.x, -2.0f);
}

TEST_F(FlyingEnemy, SensesTheHeroOnlyNearerThanItsAttackDistance)
{
    // The limit is 15 and is itself excluded. Offsets of 9 and 11 give the square root of 202,
    // about 14.2, and 9 and 12 give exactly 15.
    const struct
    {
        glm::vec3 hero;
        bool attacks;
    } cases[] = {
        {{Home.x + 14.9f, Home.y, 0}, true},
        {{Home.x + 15.0f, Home.y, 0}, false},
        {{Home.x + 9, Home.y + 11, 0}, true},  // 14.2 away on x-y
        {{Home.x + 9, Home.y + 12, 0}, false}, // 15
        {{Home.x, Home.y, 40}, true},          // depth does not count
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hero at " << c.hero.x << "," << c.hero.y << "," << c.hero.z);
        enemy->transform->localPosition = Home;
        // Without drift the enemy is exactly at Home when the distance is measured, which the
        // cases at 14.9 and 15.0 depend on.
        blarg->moveDistance = {0, 0, 0};
        blarg->state = Blarg::Patrol;
        blarg->attackClock.Start();
        PutHero(c.hero);
        // Uses the interval as it stands now, since passing time shortens it from case to case.
        ArmAttack();
        Step();
        EXPECT_EQ(blarg->state == Blarg::Attack, c.attacks);
    }
}

TEST_F(FlyingEnemy, ADiveThatHitsWaitsThenFliesHomeAndPatrols)
{
    blarg->moveDistance = {0, 0, 0};
    // Offsets of 6 and -8 make a distance of 10 and a direction of (0.6, -0.8). The frame that
    // starts the dive already moves 0.25 along it, to (10.15, 4.8).
    PutHero({Home.x + 6, Home.y - 8, 0});
    ArmAttack();
    Step();
    ASSERT_EQ(blarg->state, Blarg::Attack);
    // A step of speed / 1 along the way to the hero.
    EXPECT_NEAR(At().x, Home.x + 0.25f * 0.6f, 1e-5);
    EXPECT_NEAR(At().y, Home.y - 0.25f * 0.8f, 1e-5);

    // A collision only raises the contact flag; the dive reads it on its next frame and turns it
    // into one hit.
    Collide(hero, enemy);
    EXPECT_TRUE(hits.kinds.empty()) << "the dive's next frame deals the hit";
    Step();
    EXPECT_EQ(hits.kinds, std::vector<int>{4});
    EXPECT_EQ(blarg->state, Blarg::WaitAfterHit);

    const glm::vec3 waitingAt = At();
    EXPECT_EQ(StepUntil([&] { return blarg->state != Blarg::WaitAfterHit; }), 32);
    EXPECT_EQ(At(), waitingAt);
    EXPECT_EQ(blarg->state, Blarg::ReturnHome);
    // This flag goes together with the flight home and is cleared when Patrol takes over.
    EXPECT_TRUE(blarg->returning);

    StepUntil([&] { return blarg->state != Blarg::ReturnHome; });
    EXPECT_EQ(blarg->state, Blarg::Patrol);
    // Arrival means coming within one unit of home, not landing on it.
    EXPECT_LT(glm::length(glm::vec2(At()) - glm::vec2(Home)), 1.0f);
    EXPECT_FALSE(blarg->returning);
    EXPECT_EQ(hits.kinds.size(), 1u);
}

TEST_F(FlyingEnemy, ADiveEndsTwiceItsAttackDistanceFromHome)
{
    // The dive may go 2 x 2 = 4 units from home. At one unit a frame the first position beyond
    // that lies at most 5 away, which gives the two bounds below.
    blarg->attackDistance = 2.0f;
    blarg->speed = 1.0f;
    blarg->moveDistance = {0, 0, 0};
    PutHero({Home.x + 1.5f, Home.y, 0});
    ArmAttack();
    Step();
    ASSERT_EQ(blarg->state, Blarg::Attack);
    // The hero keeps just ahead, leading it away from home.
    int frames = 0;
    // The cap of 20 ends the loop if the dive never does, and the state check after it then fails.
    while (blarg->state == Blarg::Attack && frames++ < 20)
    {
        // 1.5 ahead is more than the one-unit step, so the enemy cannot catch up and the distance
        // from home alone ends the dive.
        PutHero({At().x + 1.5f, Home.y, 0});
        Step();
    }
    EXPECT_EQ(blarg->state, Blarg::ReturnHome);
    EXPECT_GT(At().x - Home.x, 4.0f);
    EXPECT_LE(At().x - Home.x, 5.0f);
}

TEST_F(FlyingEnemy, ContactArmsAtMostOncePerSecond)
{
    // The first contact counts at once, without any waiting. No frame is stepped in this test, so
    // nothing but the test itself clears the flag.
    Collide(hero, enemy);
    EXPECT_TRUE(blarg->playerContact);
    blarg->playerContact = false; // as a dive frame would
    FakeClock::Advance(999);
    Collide(hero, enemy);
    EXPECT_FALSE(blarg->playerContact);
    // 999 + 2 = 1001 ms since the counted contact: the refused one in between did not restart the
    // second.
    FakeClock::Advance(2);
    Collide(hero, enemy);
    EXPECT_TRUE(blarg->playerContact);
}

TEST_F(FlyingEnemy, BulletsStunInEveryStateAndJellyDoesNot)
{
    const struct
    {
        const char* tag;
        int damage;
        bool stuns;
    } hitsByTag[] = {
        {"normal_bullet", 10, true}, {"powerful_bullet", 100, true}, {"kill", 1000, false}, {"sticky_bullet", 0, false},
    };
    for (const auto& h : hitsByTag)
        for (int state : {Blarg::Patrol, Blarg::Attack, Blarg::ReturnHome, Blarg::WaitAfterHit})
        {
            SCOPED_TRACE(testing::Message() << h.tag << " in state " << state);
            // High enough that even the 1000 of "kill" leaves it alive, and refilled so that each
            // loss is measured alone.
            life->life = 5000;
            blarg->state = state;
            HitBy(enemy, h.tag);
            EXPECT_EQ(life->life, 5000 - h.damage);
            EXPECT_EQ(blarg->state, h.stuns ? int(Blarg::Stunned) : state);
        }
    // One sticky hit in each of the four states. No frame runs in between, so none of the jelly
    // has worn off.
    EXPECT_EQ(blarg->jellyCount, 4);
}

TEST_F(FlyingEnemy, AStunLastsFiftyTwoFramesInPlace)
{
    HitBy(enemy, "normal_bullet");
    const glm::vec3 stunnedAt = At();
    EXPECT_EQ(StepUntil([&] { return blarg->state != Blarg::Stunned; }), 52);
    EXPECT_EQ(At(), stunnedAt);
    // It was not flying home when hit, so it simply resumes its patrol.
    EXPECT_EQ(blarg->state, Blarg::Patrol);
}

TEST_F(FlyingEnemy, AStunOnTheWayHomeLeavesItHoveringUntilItsNextAttack)
{
    blarg->state = Blarg::ReturnHome;
    blarg->returning = true;
    HitBy(enemy, "normal_bullet");
    // 60 frames outlast the 52 of the stun, so the 30 that follow are spent in Patrol and still do
    // not move it.
    Step(60);
    const glm::vec3 hovering = At();
    Step(30);
    EXPECT_EQ(At(), hovering);
    EXPECT_EQ(blarg->state, Blarg::Patrol);
}

TEST_F(FlyingEnemy, AHomeAtAnotherDepthIsStillReached)
{
    // Home is taken at depth 3, and the enemy is then moved to depth 0, 8.5 units away on x-y. If
    // depth counted, those 3 units alone would keep it outside the one-unit arrival limit.
    enemy->transform->localPosition = {Home.x, Home.y, 3};
    blarg->homePending = true;
    Step();
    enemy->transform->localPosition = {Home.x + 8, Home.y + 3, 0};
    blarg->state = Blarg::ReturnHome;
    blarg->returning = true;
    // 500 is the frame limit given to StepUntil, so a smaller count means that the enemy did
    // arrive.
    EXPECT_LT(StepUntil([&] { return blarg->state != Blarg::ReturnHome; }, 500), 500);
    EXPECT_EQ(blarg->state, Blarg::Patrol);
}

TEST_F(FlyingEnemy, DeathSinksFiftyTwoFramesThenLeavesStillHearingHits)
{
    HitBy(enemy, "powerful_bullet");
    ASSERT_TRUE(life->dead);
    const float startY = At().y;
    float lastY = startY;
    int lifeLeft = life->life;
    int frames = 0;
    // The enemy may be gone after any step, so its position and life are read before stepping. The
    // cap stops the loop if it is never removed.
    while (IsLive(enemy) && frames < 100)
    {
        if (frames == 20)
            HitBy(enemy, "normal_bullet");
        lastY = At().y;
        lifeLeft = life->life;
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 52);
    // Down a quarter unit a frame; the last frame's step went with the object.
    EXPECT_NEAR(startY - lastY, 51 * 0.25f, 1e-3);
    // The powerful bullet took 100 down to 0, and the normal one on frame 20 took 10 more.
    EXPECT_EQ(lifeLeft, -10) << "it kept reacting while sinking";
}

TEST_F(FlyingEnemy, JellyStretchesTheAttackIntervalAndTimeShrinksIt)
{
    // Unjellied: 4000 falls by 500 each period of 2000 ms, down to 2000.
    std::vector<float> intervals;
    for (int period = 0; period < 6; ++period)
    {
        // One millisecond over the period, as each round has to shorten the interval by exactly
        // one step of 500.
        FakeClock::Advance(2001);
        Step(1, 0);
        intervals.push_back(blarg->attackFrequency);
    }
    // Four rounds reach the floor; the last two show that it holds.
    EXPECT_EQ(intervals, (std::vector<float>{3500, 3000, 2500, 2000, 2000, 2000}));

    // More than five jellies: +100 a frame while below 4000, and the count falls toward five.
    for (int i = 0; i < 9; ++i)
        HitBy(enemy, "sticky_bullet");
    Step(1, 0);
    EXPECT_EQ(blarg->attackFrequency, 2100);
    EXPECT_EQ(blarg->jellyCount, 8);
    Step(30, 0);
    // Counts of 8, 7 and 6 each add 100 and lose one jelly: 2200, 2300, 2400. At five both changes
    // stop, so the other 27 frames do nothing.
    EXPECT_EQ(blarg->attackFrequency, 2400) << "only while the count stays above five";
    EXPECT_EQ(blarg->jellyCount, 5);
}

TEST_F(FlyingEnemy, JellyCountNeverGoesBelowZero)
{
    // Takes away more than the single jelly present: 1 - 3 would be -2.
    blarg->jellyReduceCounter = 3;
    HitBy(enemy, "sticky_bullet");
    FakeClock::Advance(2001);
    Step(1, 0);
    EXPECT_EQ(blarg->jellyCount, 0);
    Step(5);
    // Jelly divides the speed: 0.25 / 2 with none and 0.25 / 4 with two, which fits a divisor of 2
    // + count. A count of -2 would make that zero and the position infinite.
    EXPECT_TRUE(std::isfinite(At().x) && std::isfinite(At().y));
}

TEST_F(FlyingEnemy, JelliedItMovesSlower)
{
    // A band this wide keeps the drift from turning during the measured step.
    blarg->moveDistance = {50, 0, 0};
    for (int i = 0; i < 2; ++i)
        HitBy(enemy, "sticky_bullet");
    const float x = At().x;
    // The clock stands still, so no jelly wears off before the move.
    Step(1, 0);
    EXPECT_FLOAT_EQ(At().x - x, 0.25f / 4);
}

TEST_F(FlyingEnemy, SettingsSurviveTheirFileSection)
{
    // The numbers all differ, so two settings swapped between writing and reading would show.
    blarg->attackDistance = 7.5f;
    blarg->attackFrequency = 1234;
    blarg->attackShoot = true;
    blarg->increaseAttackTime = 1;
    blarg->jellyEffectCount = 2;
    blarg->jellyMaxTime = 3;
    blarg->jellyReduceCounter = 4;
    blarg->maxAttackTime = 5;
    blarg->maxJellyCounter = 6;
    blarg->minAttackTime = 7;
    blarg->moveDistance = {1, 2, 3};
    blarg->normal_bulletDamage = 8;
    blarg->powerful_bulletDamage = 9;
    blarg->reduceAttackTime = 11;
    Json::Value sections;
    blarg->WriteJson(sections);
    // moveDistance counts as one entry. The speed is not among the 14, unlike in the rolling
    // enemy's section.
    ASSERT_EQ(sections["Blarg"].size(), 14u);

    Blarg copy;
    Engine::JsonCursor it(sections["Blarg"]);
    copy.ReadJson(it);
    EXPECT_EQ(copy.attackDistance, 7.5f);
    EXPECT_EQ(copy.attackFrequency, 1234);
    EXPECT_TRUE(copy.attackShoot);
    EXPECT_EQ(copy.increaseAttackTime, 1);
    EXPECT_EQ(copy.jellyEffectCount, 2);
    EXPECT_EQ(copy.jellyMaxTime, 3);
    EXPECT_EQ(copy.jellyReduceCounter, 4);
    EXPECT_EQ(copy.maxAttackTime, 5);
    EXPECT_EQ(copy.maxJellyCounter, 6);
    EXPECT_EQ(copy.minAttackTime, 7);
    EXPECT_EQ(copy.moveDistance, glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.normal_bulletDamage, 8);
    EXPECT_EQ(copy.powerful_bulletDamage, 9);
    EXPECT_EQ(copy.reduceAttackTime, 11);
}

TEST_F(FlyingEnemy, AShooterFiresAnAimedBulletInsteadOfDivingAndResumesItsDrift)
{
    blarg->attackShoot = true;
    blarg->moveDistance = {0, 0, 0};
    enemy->transform->localScale = {2, 3, 1};
    PutHero({Home.x + 5, Home.y, 0});
    ArmAttack();
    Step();
    EXPECT_EQ(At(), Home) << "no dive";
    // More than the whole interval had just passed, so a reading this low can only follow a
    // restart.
    EXPECT_LT(blarg->attackClock.ElapsedMs(), 100u) << "the attack clock restarted";
    Engine::GameObject* bullet = GameStateManager::FindObjectByName("normal_bullet0");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->tag, "normal_bullet");
    auto* logic = dynamic_cast<PlimClone_shoot_comp*>(bullet->FindComponent("PlimClone_shoot_comp"));
    ASSERT_NE(logic, nullptr);
    // The bullet starts from where the shooter stood when it fired.
    EXPECT_EQ(logic->origin, Home);
    auto* circle = dynamic_cast<Engine::physics::CircleCollider*>(bullet->FindComponent("CircleCollider"));
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->Gosth);
    EXPECT_EQ(circle->Restitution, 0.0f);
    EXPECT_EQ(bullet->transform->localScale, glm::vec3(2, 1, 0));

    Step();
    EXPECT_EQ(blarg->state, Blarg::Patrol);
    // Bullets are numbered by name from 0, so a second shot would have been found as number 1.
    EXPECT_EQ(GameStateManager::FindObjectByName("normal_bullet1"), nullptr) << "one shot per attack";
    // Its own bullet hurts it like the hero's.
    Collide(bullet, enemy);
    // The enemy reacts to the bullet's tag, not to who fired it: 100 - 10 = 90.
    EXPECT_EQ(life->life, 90);
}

// The driver: each enemy state shows its animation, set only when it is not already
// showing, with the idle hum and the death cry.
TEST_F(FlyingEnemy, DriverChoosesTheAnimationOfEachState)
{
    // Death wins over whatever state the enemy is in, as the two last rows show for Stunned and
    // Patrol.
    const struct
    {
        int blargState;
        bool dead;
        int shown;
    } choices[] = {
        {Blarg::Patrol, false, check_blarg_actions::Idle},
        {Blarg::Attack, false, check_blarg_actions::Descending},
        {Blarg::ReturnHome, false, check_blarg_actions::Idle},
        {Blarg::WaitAfterHit, false, check_blarg_actions::Attack},
        {Blarg::Stunned, false, check_blarg_actions::Damage},
        {Blarg::Stunned, true, check_blarg_actions::Death},
        {Blarg::Patrol, true, check_blarg_actions::Death},
    };
    for (const auto& c : choices)
        EXPECT_EQ(check_blarg_actions::ChooseAnimationState(c.blargState, c.dead), c.shown);

    // Unlike the rolling enemy's driver, this one shows a state in the same update that sees it. A
    // repeated state gives no calls, and coming back to idle asks for the hum again.
    const struct
    {
        int state;
        std::vector<std::string> calls;
        std::vector<std::string> sounds;
    } frames[] = {
        {Blarg::Patrol, {"set 0 Idle loop"}, {"BlargIdle3"}},
        {Blarg::Patrol, {}, {}},
        {Blarg::Attack, {"set 0 Descending loop"}, {}},
        {Blarg::Attack, {}, {}},
        {Blarg::WaitAfterHit, {"set 0 Attack"}, {}},
        {Blarg::ReturnHome, {"set 0 Idle loop"}, {"BlargIdle3"}},
        {Blarg::Stunned, {"set 0 Damage"}, {}},
        {Blarg::Stunned, {}, {}},
    };
    auto* driver = dynamic_cast<check_blarg_actions*>(enemy->FindComponent("check_blarg_actions"));
    ASSERT_NE(driver, nullptr);
    // Drops the calls and sounds recorded so far, so the first row sees only its own.
    NewCalls(enemy);
    NewSounds();
    for (const auto& f : frames)
    {
        SCOPED_TRACE(testing::Message() << "state " << f.state);
        blarg->state = f.state;
        driver->Update();
        EXPECT_EQ(NewCalls(enemy), f.calls);
        EXPECT_EQ(NewSounds(), f.sounds);
    }
    life->dead = true;
    driver->Update();
    // The second update proves that the death animation and the cry are started once and not on
    // every frame.
    driver->Update();
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Death2 loop"});
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"Blargdie"});
}

TEST_F(FlyingEnemy, TheIdleHumIsOneVoiceForAllFlyingEnemies)
{
    StartAudio({"BlargIdle3"});
    Engine::GameObject* second = Enemy("Blarg", {40, 5, 0});
    auto* secondBlarg = dynamic_cast<Blarg*>(second->FindComponent("Blarg"));
    // One step is enough for both drivers to enter idle, and between them they ask for a single
    // hum.
    Step();
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"BlargIdle3"});
    ASSERT_TRUE(check_blarg_actions::idleVoice && check_blarg_actions::idleVoice->IsPlaying());

    // Back to idle while the hum still plays: no second hum.
    blarg->state = secondBlarg->state = Blarg::Stunned;
    Step();
    blarg->state = secondBlarg->state = Blarg::Patrol;
    Step();
    EXPECT_TRUE(NewSounds().empty());
    // The silent enemy still shows its idle animation: sharing the voice holds back only the
    // sound.
    EXPECT_EQ(SkeletonOf(second)->current, "Idle");

    // With the shared voice stopped, the next return to idle starts one hum again, not one for
    // each enemy.
    NewAudioManager::Stop(check_blarg_actions::idleVoice);
    blarg->state = secondBlarg->state = Blarg::Stunned;
    Step();
    blarg->state = secondBlarg->state = Blarg::Patrol;
    Step();
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"BlargIdle3"});
}
