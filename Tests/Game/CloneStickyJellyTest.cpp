// The clone's jellies: the pool and its reload, where a launch sets the jelly, and its
// stages from out through stuck and falling back into the pool.
#include "CloneFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Editor/EditorTools.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/Clone/PlimClone_Sticky_Bullets.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/AnimationState.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <fstream>

using Jelly = PlimClone_Sticky_Bullets;

// One clone at (1, 2, 0) with the hero far off at x 200, so contacts come from the Collide calls
// in the tests. The default launch target lies level with the clone on its right.
class CloneJellies : public CloneFixture
{
protected:
    void SetUp() override
    {
        CloneFixture::SetUp();
        PutHero({200, 0, 0});
        clone = MakeClone({1, 2, 0});
        logic = LogicOf(clone);
        ASSERT_NE(logic, nullptr);
    }

    // Gives the jelly that went out, or null when the clone refuses. It assumes that the jelly
    // next in line is free: when a launch skips one still out, the slot worked out here is the
    // wrong one.
    Engine::GameObject* Launch(glm::vec3 target = {10, 2, 0})
    {
        // Read before the call, since the launch itself moves the index on.
        const int before = logic->nextPoolIndex;
        const glm::vec3 way = logic->LaunchStickyBullet(target);
        // A zero vector means refusal. A real launch cannot be mistaken for one, as its y is -0.5.
        if (way == glm::vec3(0.0f))
            return nullptr;
        return logic->pool[size_t(before % PlimClone::PoolSize)];
    }
    static Jelly* JellyOf(Engine::GameObject* object)
    {
        return EnemyPart<Jelly>(object, "PlimClone_Sticky_Bullets");
    }
    // One update of the jelly alone, after `ms` of time.
    void Tick(Engine::GameObject* jelly, uint32_t ms = FrameMs)
    {
        FakeClock::Advance(ms);
        jelly->Update();
    }
    // Back in the pool means three things at once: stripped of its components, gone from the live
    // objects, and not queued for destruction, because the pool goes on using the same object.
    bool Returned(Engine::GameObject* jelly) const
    {
        const auto& pending = GameStateManager::pendingDestroy;
        return jelly->components.empty() && !IsLive(jelly) &&
               std::find(pending.begin(), pending.end(), jelly) == pending.end();
    }

    Engine::GameObject* clone = nullptr;
    PlimClone* logic = nullptr;
};

TEST_F(CloneJellies, EightGoOutThenOneMoreEveryThreeSeconds)
{
    for (int i = 0; i < 8; ++i)
        EXPECT_NE(Launch(), nullptr) << "launch " << i;
    EXPECT_EQ(logic->LaunchStickyBullet({10, 2, 0}), glm::vec3(0.0f));
    EXPECT_EQ(logic->launchedCount, 8);
    // This first update starts the reload clock, so the three seconds count from here and not from
    // the last launch: 2999 ms is too short, and one more completes them.
    FakeClock::Advance(FrameMs);
    logic->Update();
    FakeClock::Advance(2999);
    logic->Update();
    EXPECT_EQ(logic->launchedCount, 8);
    FakeClock::Advance(1);
    logic->Update();
    // The reload gives back one launch, not all eight, so the next launch succeeds and the one
    // after it is refused.
    EXPECT_EQ(logic->launchedCount, 7);
    EXPECT_NE(Launch(), nullptr);
    EXPECT_EQ(logic->LaunchStickyBullet({10, 2, 0}), glm::vec3(0.0f));
}

TEST_F(CloneJellies, TheSixteenthLaunchTakesTheFirstJellyAgain)
{
    for (int i = 0; i < 15; ++i)
    {
        Engine::GameObject* jelly = Launch();
        ASSERT_EQ(jelly, logic->pool[size_t(i)]);
        // Handing each jelly back at once keeps the count of those out below eight, so fifteen
        // launches in a row are possible.
        JellyOf(jelly)->DestroyBullet();
    }
    EXPECT_EQ(Launch(), logic->pool[0]);
}

TEST_F(CloneJellies, AJellyStillOutIsPassedOverNotListedTwice)
{
    Engine::GameObject* held = Launch();
    // Fourteen launches, each returned, bring the index round to slot 0, where the first jelly is
    // still out.
    for (int i = 1; i < 15; ++i)
        JellyOf(Launch())->DestroyBullet();
    // Called directly because Launch would report slot 0, while the jelly that goes out is the one
    // in slot 1.
    EXPECT_NE(logic->LaunchStickyBullet({10, 2, 0}), glm::vec3(0.0f));
    EXPECT_TRUE(IsLive(logic->pool[1]));
    EXPECT_EQ(std::count(GameStateManager::objects.begin(), GameStateManager::objects.end(), held), 1);
}

TEST_F(CloneJellies, ALaunchSetsTheJellyBesideTheCloneTowardsTheTarget)
{
    const struct
    {
        glm::vec3 target;
        float side;
    } cases[] = {{{5, 5, 0}, 1}, {{-2, -2, 0}, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.side);
        const int index = logic->nextPoolIndex;
        const glm::vec3 way = logic->LaunchStickyBullet(c.target);
        Engine::GameObject* jelly = logic->pool[size_t(index)];
        const glm::vec3 n = glm::normalize(c.target - glm::vec3(1, 2, 0));
        EXPECT_NEAR(way.x, n.x, 1e-5);
        // The vertical part is fixed, whether the target lies above the clone or below it.
        EXPECT_EQ(way.y, -0.5f);
        EXPECT_GT(way.x * c.side, 0.0f);
        EXPECT_NEAR(jelly->transform->localPosition.x, 1 + 2 * n.x, 1e-5);
        EXPECT_NEAR(jelly->transform->localPosition.y, 2 - 0.25f, 1e-5);
        EXPECT_EQ(jelly->transform->localScale, glm::vec3(1, 1, 0));
        auto* body = EnemyPart<Engine::physics::RigidBody>(jelly, "RigidBody");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->state, Engine::physics::Dynamic);
        EXPECT_EQ(body->velocity, glm::vec3(0.0f)) << "it hangs where it was set";
        for (const char* part : {"ATransformComp", "RigidBody", "BoxCollider", "SkeletonRenderable",
                                 "PlimClone_Sticky_Bullets"})
            EXPECT_NE(jelly->FindComponent(part), nullptr) << part;
        EXPECT_TRUE(IsLive(jelly));
    }
}

TEST_F(CloneJellies, StuckFallsAfterFiveSecondsAndReturnsFourLater)
{
    Engine::GameObject* jelly = Launch();
    Jelly* stages = JellyOf(jelly);
    auto* body = EnemyPart<Engine::physics::RigidBody>(jelly, "RigidBody");
    Collide(Thing("floor", "ground"), jelly);
    EXPECT_EQ(stages->stickState, Jelly::Stuck);
    // The stuck time is measured from this update, not from the contact.
    Tick(jelly);
    // Exactly StuckMs is not enough; the stage ends one millisecond later. The fall below is timed
    // the same way.
    FakeClock::Advance(Jelly::StuckMs);
    jelly->Update();
    EXPECT_EQ(stages->stickState, Jelly::Stuck);
    Tick(jelly, 1);
    EXPECT_EQ(stages->stickState, Jelly::Falling);
    EXPECT_EQ(body->state, Engine::physics::Dynamic);
    EXPECT_EQ(body->inverseMass, 0.02f);
    EXPECT_NEAR(body->acceleration.y, -9.81f / 2, 1e-5);
    EXPECT_EQ(body->linearDamping, 0.99f);
    EXPECT_EQ(body->angularDamping, 0.8f);
    FakeClock::Advance(Jelly::FallMs);
    jelly->Update();
    EXPECT_TRUE(IsLive(jelly));
    // Cleared here so that the check below sees just what the return does: taking a jelly back
    // must leave the flag down.
    GameStateManager::objectListChanged = false;
    Tick(jelly, 1);
    EXPECT_TRUE(Returned(jelly));
    EXPECT_FALSE(GameStateManager::objectListChanged);
    EXPECT_EQ(logic->launchedCount, 0);
}

TEST_F(CloneJellies, OutTooLongReturns)
{
    Engine::GameObject* jelly = Launch();
    // The time out runs from the launch itself. Had it begun at this first update, the single
    // millisecond below could not end it.
    Tick(jelly, 10000);
    EXPECT_TRUE(IsLive(jelly));
    Tick(jelly, 1);
    EXPECT_TRUE(Returned(jelly));
}

TEST_F(CloneJellies, JellyThenGroundFallsAtOnceSinceItsStuckClockNeverRan)
{
    Engine::GameObject* jelly = Launch();
    Jelly* stages = JellyOf(jelly);
    Collide(Thing("hero jelly", "sticky_bullet"), jelly);
    Tick(jelly);
    EXPECT_EQ(stages->stickState, Jelly::None);
    Collide(Thing("floor", "ground"), jelly);
    Tick(jelly);
    EXPECT_EQ(stages->stickState, Jelly::Falling) << "the fixture's clock is past 5000 ms";
}

TEST_F(CloneJellies, TheHeroOrAnEnemySendsItBackUnhurt)
{
    // The hero's own jelly shares the name of the first clone jelly.
    Engine::GameObject* heroJelly = Thing("sticky_bullet0", "sticky_bullet");
    for (const char* tag : {"player", "enemy"})
    {
        SCOPED_TRACE(tag);
        Engine::GameObject* jelly = Launch();
        Engine::GameObject* other = tag == std::string("player") ? hero : Thing(tag, tag);
        Collide(other, jelly);
        // The contact alone does not remove the jelly; it goes back on its next update.
        EXPECT_TRUE(IsLive(jelly));
        Tick(jelly);
        EXPECT_TRUE(Returned(jelly));
    }
    EXPECT_TRUE(cloneHits.kinds.empty());
    // Sending back a clone jelly must not take away the hero's object of the same name.
    EXPECT_TRUE(IsLive(heroJelly));
}

TEST_F(CloneJellies, TouchingItStopsTheCloneASecondLater)
{
    Engine::GameObject* jelly = Launch();
    auto* cloneBody = EnemyPart<Engine::physics::RigidBody>(clone, "RigidBody");
    cloneBody->velocity = {5, 18, 0};
    Collide(clone, jelly);
    // The delay counts from the contact and ends at exactly 1000 ms, unlike the stuck and fall
    // times, which must be exceeded.
    Tick(jelly, 999);
    EXPECT_EQ(cloneBody->velocity, glm::vec3(5, 18, 0));
    Tick(jelly, 1);
    EXPECT_EQ(cloneBody->velocity, glm::vec3(0.0f));
}

TEST_F(CloneJellies, ACloneThatDiedIsNotStoppedNorCountedAgain)
{
    Engine::GameObject* jelly = Launch();
    Collide(clone, jelly);
    // The clone goes while its stop is still due. The jelly then passes the moment of the stop,
    // and later its own return, without a clone to act on.
    GameStateManager::DestroyObject(clone);
    Tick(jelly, 1000);
    Collide(hero, jelly);
    Tick(jelly);
    EXPECT_TRUE(Returned(jelly));
}

TEST_F(CloneJellies, ASavedLevelKeepsNoJellyThoughTheEditorListsThem)
{
    const std::vector<Engine::GameObject*> out = {Launch(), Launch()};
    for (Engine::GameObject* jelly : out)
    {
        EXPECT_EQ(jelly->tag, "PlimClone_sticky_bullet");
        EXPECT_TRUE(jelly->transient);
        EXPECT_TRUE(EditorTools::IsPickable(jelly));
    }
    EXPECT_EQ(EditorTools::FilterObjects(GameStateManager::objects, "", "PlimClone_sticky_bullet"), out);
    const std::string file = EnemyLevel::TempFolder() + "/Saved.json";
    ASSERT_TRUE(GameStateManager::SaveLevel(file));
    Json::Value saved;
    std::ifstream(file) >> saved;
    EXPECT_TRUE(saved.isMember("clone"));
    for (const auto& name : saved.getMemberNames())
        EXPECT_EQ(name.rfind("sticky_bullet", 0), std::string::npos) << name;
}

TEST_F(CloneJellies, ALaunchedJellyPlaysContactFromItsFirstFrame)
{
    Engine::GameObject* jelly = Launch();
    ASSERT_NE(jelly, nullptr);
    auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(jelly, "SkeletonRenderable");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->IsLoaded());
    // Asked for before the files were read, the animation would have nothing to play on.
    skel::TrackEntry* track = skeleton->GetTrack(0);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(track->animation, nullptr);
    EXPECT_EQ(track->animation->name, "contact");
    EXPECT_TRUE(track->loop);
}
