// The jelly's stages: flight, sticking, hardening, the fall and removal; jelly on jelly;
// enemies and the charged shot's push; where a jelly starts.
#include "HeroFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Physics/Blob/Blob.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Engine/Core/JsonFile.h"
#include "Game/Player/check_jelly_actions.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using Stage = sticky_bullet_logic_comp::Stage;

// Throws jellies through the hero's own shooting and drives them with hand-raised contacts and
// chosen clock steps, so each stage limit is checked to the millisecond. A contact changes a
// jelly's stage at once, but the clocks start and the removal happens in later updates, so the
// tests place Step calls exactly between Collide and the checks. The helpers fetch a jelly's
// logic, body and ring of points from the thrown object. Later tests cover start positions, saving
// a level, and a level creature that shares the jelly's logic.
class HeroJelly : public HeroFixture
{
protected:
    // A jelly thrown at the pointer through the real shot path.
    Engine::GameObject* Throw(glm::vec2 at = {30.0f, 2.0f})
    {
        PointAt(at.x, at.y);
        // The pointer is set first, then the clock moves on by the shot spacing with no button
        // held, so a shot made just before cannot block this one.
        Step(1, player_shoot_comp::ShotSpacingMs);
        InputManager::mouseButtons = SDL_BUTTON_RMASK;
        Step();
        // The button is down for a single update and released before the next, so one call gives
        // one jelly.
        InputManager::mouseButtons = 0;
        Step();
        // shotCount has already moved past this shot when it is read: at 3, the jelly just thrown
        // is "sticky_bullet2".
        return GameStateManager::FindObjectByName("sticky_bullet" + std::to_string(shoot->shotCount - 1));
    }

    static sticky_bullet_logic_comp* Logic(Engine::GameObject* jelly)
    {
        // The cast gives null when the object carries no such component, and the callers
        // dereference the result directly, so pass only objects known to have one.
        return dynamic_cast<sticky_bullet_logic_comp*>(jelly->FindComponent("sticky_bullet_logic_comp"));
    }
    static Engine::physics::RigidBody* Body(Engine::GameObject* jelly)
    {
        return dynamic_cast<Engine::physics::RigidBody*>(jelly->FindComponent("RigidBody"));
    }
    static Engine::Blob* BlobOf(Engine::GameObject* jelly)
    {
        return dynamic_cast<Engine::Blob*>(jelly->FindComponent("Blob"));
    }
    // A jelly stuck on `wall` and kept there past its five seconds, so it is falling.
    Engine::GameObject* FallingJellyOn(Engine::GameObject* wall)
    {
        Engine::GameObject* jelly = Throw();
        Collide(wall, jelly);
        Step(); // the first stuck update starts the stuck clock
        // The limit is strictly more than 5000 ms, counted from the update above, so 5001 is the
        // smallest step that drops the jelly.
        Step(1, 5001);
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. Callers that depend on the stage assert it again themselves.
        EXPECT_EQ(Logic(jelly)->stage, Stage::Falling);
        return jelly;
    }

    // What the collision pass does to a ring that touches a wall.
    static void PinAll(Engine::GameObject* jelly)
    {
        for (const auto& point : BlobOf(jelly)->points)
            point->pinned = true;
    }
};

TEST_F(HeroJelly, IsASoftBodyFlyingAtThePointer)
{
    Engine::GameObject* jelly = Throw({30.0f, 1.5f});
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->tag, "sticky_bullet");
    ASSERT_NE(BlobOf(jelly), nullptr);
    // Throw returns before the new jelly has been counted; the total becomes 1 only after the
    // extra Step below.
    EXPECT_EQ(shoot->amout_of_sticky_bullets, 0) << "counted from the next update on";
    sticky_bullet_logic_comp* logic = Logic(jelly);
    EXPECT_EQ(logic->stage, Stage::Flying);
    // Aimed from the collider centre (hero y + 1) at (30, 1.5): almost straight right.
    EXPECT_GT(logic->direction.x, 0.99f);
    const float x = jelly->transform->localPosition.x;
    Step();
    // One flight update moves the jelly 0.7 units along its direction, so only the x share of that
    // is compared.
    EXPECT_NEAR(jelly->transform->localPosition.x - x, 0.7f * logic->direction.x, 1e-4f);
    EXPECT_EQ(shoot->amout_of_sticky_bullets, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "StickyJelly1"), 1);
}

TEST_F(HeroJelly, FromACentredStickFliesTheWayTheHeroFaces)
{
    PlugController();
    movement->facing = -1.0f;
    InputManager::rightStickX = InputManager::rightStickY = 0;
    Step(1, player_shoot_comp::ShotSpacingMs);
    InputManager::leftTrigger = 20000;
    Step();
    InputManager::leftTrigger = 0;
    Step();
    Engine::GameObject* jelly = GameStateManager::FindObjectByName("sticky_bullet" + std::to_string(shoot->shotCount - 1));
    ASSERT_NE(jelly, nullptr);
    // A zero stick has no direction to normalise: the jelly goes the facing way, never NaN.
    EXPECT_EQ(Logic(jelly)->direction, glm::vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(std::isfinite(jelly->transform->localPosition.x));
}

TEST_F(HeroJelly, ThatTouchesNothingVanishesAfterTenSeconds)
{
    Engine::GameObject* jelly = Throw();
    // The limit is exclusive: at exactly 10000 ms the jelly lives, and 1 ms more removes it. There
    // is no slack, so any extra clock time between the throw and this step would fail the first
    // check.
    Step(1, 10000);
    EXPECT_TRUE(IsLive(jelly));
    Step(1, 1);
    EXPECT_FALSE(IsLive(jelly));
}

TEST_F(HeroJelly, SticksHardensDropsAndGoes)
{
    Engine::GameObject* jelly = Throw();
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    Collide(wall, jelly);
    // Pinned by hand so that the release at the drop can be seen; on a ring that was never pinned,
    // the none_of check below would prove nothing.
    PinAll(jelly);
    sticky_bullet_logic_comp* logic = Logic(jelly);
    EXPECT_TRUE(logic->stuck);
    EXPECT_EQ(logic->stage, Stage::Stuck);
    // A copy, not a reference, so the comparison after the Step is against the old position.
    const glm::vec3 stuckAt = jelly->transform->localPosition;
    EXPECT_FALSE(logic->stuckTimer.IsStarted()) << "the stage is entered by the first stuck update";
    Step();
    EXPECT_EQ(jelly->transform->localPosition, stuckAt) << "a stuck jelly no longer flies";
    EXPECT_TRUE(logic->stuckTimer.IsStarted());

    Step(1, 5000);
    EXPECT_EQ(logic->stage, Stage::Stuck) << "5000 ms is not yet more than 5000";
    Step(1, 1);
    EXPECT_EQ(logic->stage, Stage::Falling);
    const auto& points = BlobOf(jelly)->points;
    EXPECT_TRUE(std::none_of(points.begin(), points.end(), [](const auto& p) { return p->pinned; }));
    EXPECT_EQ(Body(jelly)->state, Engine::physics::Dynamic);

    // The fall clock starts with the change to Falling: 4000 ms later the jelly still lives, and
    // at 4001 it is gone.
    Step(1, 4000);
    EXPECT_TRUE(IsLive(jelly));
    Step(1, 1);
    EXPECT_FALSE(IsLive(jelly));
}

TEST_F(HeroJelly, ThatDroppedOntoTheGroundGoesWhenItsStuckClockRunsOut)
{
    Engine::GameObject* jelly = Throw();
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    Engine::GameObject* floor = Thing("floor", "ground", {0, -10});
    Collide(wall, jelly);
    Step(); // the first stuck update starts the stuck clock
    Step(1, 5001);
    ASSERT_EQ(Logic(jelly)->stage, Stage::Falling);
    Step(1, 1000);
    Collide(floor, jelly);
    EXPECT_EQ(Logic(jelly)->stage, Stage::Stuck);
    // The stuck clock counts from the drop, and landing does not restart it: 1000 ms falling plus
    // 3000 here is 4000, still under the limit. Counted from the first contact it would already be
    // past 5000.
    Step(1, 3000);
    EXPECT_TRUE(IsLive(jelly));
    Step(1, 1001); // 5001 ms after the drop: the fall clock is long past 4000
    EXPECT_FALSE(IsLive(jelly));
}

namespace
{
    struct PairCase
    {
        const char* name;
        int olderStage; // -1: the older jelly is still flying
        int newerStage;
        // Stages expected right after the single contact, before any further update runs.
        int olderAfter;
        int newerAfter;
    };

    // The pass raises (older, newer) and the newer jelly hears first. Only a stuck or
    // falling jelly passes its stage on.
    const PairCase PairCases[] = {
        {"a flyer sticks to a stuck jelly", Stage::Stuck, -1, Stage::Stuck, Stage::Stuck},
        {"a flyer takes a falling jelly's fall", Stage::Falling, -1, Stage::Falling, Stage::Falling},
        {"two flyers keep flying", -1, -1, Stage::Flying, Stage::Flying},
        {"an older flyer sticks to a newer stuck jelly", -1, Stage::Stuck, Stage::Stuck, Stage::Stuck},
        {"a falling jelly drags a stuck one down", Stage::Falling, Stage::Stuck, Stage::Falling, Stage::Falling},
    };
}

TEST_F(HeroJelly, OnJellyTakesOnlyAStuckOrFallingStage)
{
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    for (const PairCase& c : PairCases)
    {
        SCOPED_TRACE(c.name);
        Engine::GameObject* older = Throw();
        Engine::GameObject* newer = Throw({-30.0f, 2.0f});
        // The older jelly is prepared first. In the last case its 5001 ms pass while the newer one
        // is still flying, under the ten-second limit; sticking the newer one earlier would make
        // it drop as well.
        for (auto [jelly, stage] : {std::pair{older, c.olderStage}, std::pair{newer, c.newerStage}})
        {
            if (stage < 0)
                continue;
            Collide(wall, jelly);
            Step(); // the first stuck update starts the stuck clock
            if (stage == Stage::Falling)
                Step(1, 5001);
        }
        Collide(older, newer);
        EXPECT_EQ(Logic(older)->stage, c.olderAfter);
        EXPECT_EQ(Logic(newer)->stage, c.newerAfter);
        // A jelly can be held by a wall or by another jelly, each with its own flag, so either one
        // counts as held.
        EXPECT_EQ(Logic(newer)->stuckToJelly || Logic(newer)->stuck, c.newerAfter != Stage::Flying);

        // Nothing hangs in the air for ever: every pair is gone within the longest life.
        Step(3, 10001);
        // Three updates are needed for a flyer that has only just stuck: the first starts its
        // stuck clock, the second drops it, the third removes it. Each 10001 ms step exceeds every
        // limit.
        EXPECT_FALSE(IsLive(older));
        EXPECT_FALSE(IsLive(newer));
    }
}

TEST_F(HeroJelly, AFlyerThatTakesAFallEntersItOnItsNextUpdateAndGoesFourSecondsLater)
{
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    Engine::GameObject* older = FallingJellyOn(wall);
    ASSERT_EQ(Logic(older)->stage, Stage::Falling);
    Engine::GameObject* newer = Throw({-30.0f, 2.0f});
    // Pinned before the contact, so the check below can show that a fall taken from another jelly
    // leaves the points held.
    PinAll(newer);
    Collide(older, newer);
    ASSERT_EQ(Logic(newer)->stage, Stage::Falling);
    EXPECT_FALSE(Logic(newer)->fallTimer.IsStarted()) << "the contact only takes the stage";
    Step();
    EXPECT_TRUE(Logic(newer)->fallTimer.IsStarted()) << "entered on the first stuck update";
    EXPECT_EQ(Body(newer)->state, Engine::physics::Dynamic);
    const auto& points = BlobOf(newer)->points;
    EXPECT_TRUE(std::all_of(points.begin(), points.end(), [](const auto& p) { return p->pinned; }))
        << "only the five-second change lets the points go";
    // The fall clock began in the Step above, so this leaves 10 ms to the 4000 limit and the next
    // 20 ms cross it.
    Step(1, 3990);
    EXPECT_TRUE(IsLive(newer));
    Step(1, 20);
    EXPECT_FALSE(IsLive(newer));
}

TEST_F(HeroJelly, AStuckJellyThatTakesAFallIsGoneOnItsNextUpdate)
{
    // Its entry ran when it stuck, so the fall is not entered again: no fall clock was
    // started, and the fall counts as long over.
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    Engine::GameObject* older = FallingJellyOn(wall);
    ASSERT_EQ(Logic(older)->stage, Stage::Falling);
    Engine::GameObject* newer = Throw({-30.0f, 2.0f});
    Collide(wall, newer);
    // This update runs the stuck entry, which is what sets this case apart from the flyer in the
    // previous test.
    Step();
    ASSERT_EQ(Logic(newer)->stage, Stage::Stuck);
    Collide(older, newer);
    EXPECT_EQ(Logic(newer)->stage, Stage::Falling);
    EXPECT_TRUE(IsLive(newer));
    Step();
    EXPECT_FALSE(IsLive(newer));
}

TEST_F(HeroJelly, EnemiesAndTheChargedShotRemoveItOnTheNextUpdate)
{
    Engine::GameObject* wall = Thing("wall", "wall", {31, 0});
    for (const char* tag : {"enemy", "PlimClone"})
    {
        SCOPED_TRACE(tag);
        Engine::GameObject* jelly = Throw();
        Collide(wall, jelly);
        Engine::GameObject* enemy = Thing("foe", tag, {30, 2});
        Collide(enemy, jelly);
        // The contact only marks the jelly; the object stays live until the next update takes it
        // away.
        EXPECT_TRUE(IsLive(jelly));
        Step();
        EXPECT_FALSE(IsLive(jelly));
        GameStateManager::DestroyObject(enemy);
    }

    Engine::GameObject* jelly = Throw();
    Collide(wall, jelly);
    // A starting velocity shows that Push replaces rather than adds: an added push would leave x
    // at 5, but the result is exactly (0, 10.5, 0).
    Body(jelly)->velocity = glm::vec3(5.0f, 5.0f, 0.0f);
    Logic(jelly)->Push({0.0f, 1.0f});
    EXPECT_EQ(Body(jelly)->velocity, glm::vec3(0.0f, 10.5f, 0.0f));
    EXPECT_EQ(Body(jelly)->state, Engine::physics::Dynamic);
    EXPECT_FLOAT_EQ(Body(jelly)->inverseMass, 0.02f);
    Step();
    EXPECT_FALSE(IsLive(jelly));
}

TEST_F(HeroJelly, BounceThrowsTheHeroUpWhateverItsVelocity)
{
    Engine::GameObject* jelly = Throw();
    // Every axis starts non-zero, so the check proves that sideways, falling and depth speed are
    // all overwritten. No contact is needed, since the bounce is called directly.
    body->velocity = glm::vec3(-8.0f, -20.0f, 3.0f);
    Logic(jelly)->BouncePlayer(hero);
    EXPECT_EQ(body->velocity, glm::vec3(0.0f, 30.0f, 0.0f));
}

namespace
{
    struct StartCase
    {
        const char* name;
        // An offset from the hero's position, not a world point; the test adds the two together.
        glm::vec2 pointer;
        bool airborne;
        bool atHero;
    };

    const StartCase StartCases[] = {
        {"aimed at the feet while standing: where the hero stands", {0.3f, -20.0f}, false, true},
        {"aimed at the feet in the air: below the aim origin", {0.3f, -20.0f}, true, false},
        {"aimed sideways", {30.0f, 1.0f}, false, false},
        {"aimed down but far to the side", {30.0f, -5.0f}, false, false},
    };
}

TEST_F(HeroJelly, StartsAheadOfTheHeroOrAtItsFeet)
{
    // Away from the origin, so a start position that left out the hero's own place would show.
    hero->transform->localPosition = glm::vec3(4.0f, 6.0f, 0.0f);
    for (const StartCase& c : StartCases)
    {
        SCOPED_TRACE(c.name);
        // Both flags are set for each case, since the previous one may have left the hero in the
        // opposite state.
        movement->jumpUsed = c.airborne;
        movement->grounded = !c.airborne;
        Engine::GameObject* jelly = Throw(glm::vec2(4.0f, 6.0f) + c.pointer);
        ASSERT_NE(jelly, nullptr);
        const glm::vec3 d = Logic(jelly)->direction;
        // The start lies 2.4 units along the aim from the aim origin, then 0.2 higher. With a
        // direction of (1, 0), x is 4 + 2.4 = 6.4 and the direction adds nothing to y.
        const glm::vec3 candidate(4.0f + 2.4f * d.x, 6.0f + HeroOffset.y * 0.5f + 0.35f + 2.4f * d.y + 0.2f, 0.0f);
        const glm::vec3 expected = c.atHero ? glm::vec3(4.0f, 6.0f, 0.0f) : candidate;
        // Read without another Step, because a flight update would shift the jelly by 0.7 units.
        const glm::vec3 at = jelly->transform->localPosition;
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_NEAR(at.y, expected.y, 1e-4f);
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
        GameStateManager::DestroyObject(jelly);
        Step();
    }
}

TEST_F(HeroJelly, ShotsAreNeverWrittenIntoTheLevel)
{
    Throw();
    PointAt(30.0f, 2.0f);
    Step(1, player_shoot_comp::ShotSpacingMs);
    InputManager::mousePressed[InputManager::Left] = true;
    Step();
    Step();
    // Both shots must be live when the level is saved, or the name check at the end would pass
    // with nothing to find.
    ASSERT_EQ(CountLive("sticky_bullet"), 1);
    ASSERT_EQ(CountLive("normal_bullet"), 1);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "hero_shots_level.json";
    ASSERT_TRUE(GameStateManager::SaveLevel(file.string()));
    Json::Value saved;
    ASSERT_TRUE(Engine::ParseJsonFile(file.string(), saved));
    std::filesystem::remove(file);
    // Shows that the save really holds objects, so the loop below does not pass on an empty file.
    EXPECT_TRUE(saved.isMember("player"));
    for (const std::string& name : saved.getMemberNames())
        EXPECT_TRUE(name.rfind("sticky_bullet", 0) != 0 && name.rfind("normal_bullet", 0) != 0) << name;
}

class JellyCreature : public HeroJelly
{
protected:
    // A level object with a skeleton and a jelly's logic, as the jelly folk are made.
    void SetUp() override
    {
        HeroJelly::SetUp();
        creature = Thing("jellyFolk", "dummy", {5.0f, 5.0f});
        creature->AddComponent("JellyNoRenderable");
        creature->AddComponent("sticky_bullet_logic_comp");
        creature->AddComponent("check_jelly_actions");
        // The static_cast is unchecked and relies on the test setup supplying RecordingTracks; the
        // assertion catches only null. The component keeps ownership, so this pointer is valid
        // only as long as the creature's component.
        tracks = static_cast<RecordingTracks*>(
            dynamic_cast<check_jelly_actions*>(creature->FindComponent("check_jelly_actions"))->tracks.get());
        ASSERT_NE(tracks, nullptr);
        tracks->current = "idle";
    }
    check_jelly_actions& actionsOf()
    {
        return *dynamic_cast<check_jelly_actions*>(creature->FindComponent("check_jelly_actions"));
    }
    Engine::GameObject* creature = nullptr;
    RecordingTracks* tracks = nullptr;
};

TEST_F(JellyCreature, ShowsContactForTenFramesThenIdleAndShootsWithTheHero)
{
    shoot->shotFired = true;
    // Update is called directly rather than through Step, so each call is exactly one frame for
    // this component and the hero's own update cannot touch shotFired.
    actionsOf().Update();
    EXPECT_EQ(tracks->current, "shooting");
    shoot->shotFired = false;

    // Set once: the ten updates numbered 0 to 9 show the contact track, and the eleventh goes back
    // to idle.
    Logic(creature)->contact = true;
    for (int frame = 0; frame < 10; ++frame)
    {
        actionsOf().Update();
        EXPECT_EQ(tracks->current, "contact") << frame;
    }
    actionsOf().Update();
    EXPECT_EQ(tracks->current, "idle");
    EXPECT_EQ(std::count(tracks->calls.begin(), tracks->calls.end(), "play contact"), 1)
        << "not started again while current";
}
