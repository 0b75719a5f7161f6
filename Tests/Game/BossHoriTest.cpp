// The first boss: asleep until woken, its creep towards +x, the cadence of its
// volleys, the aim above its body, its bullets and what they hit, its settings file
// section and its animation driver.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Bosses/BossAim.h"
#include "Game/Bosses/Boss_Logic_Hori.h"
#include "Game/Bosses/Boss_Shoot.h"
#include "Game/Bosses/Check_Boss_Actions_Hori.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace
{
    // Every PlimclonevsPlayer raised, by kind.
    struct BossHits : Engine::Listener
    {
        // The cast filters by type, and the kinds are kept in the order they arrive.
        void HandleEvent(Engine::Event* event) override
        {
            if (auto* hit = dynamic_cast<PlimclonevsPlayer*>(event))
                kinds.push_back(hit->kind);
        }
        std::vector<int> kinds;
    };

    // Counts by tag: the comparison adds 1 for a match and 0 otherwise.
    int LiveBullets()
    {
        int n = 0;
        for (Engine::GameObject* object : GameStateManager::objects)
            n += object->tag == "normal_bullet";
        return n;
    }
}

// Sets up a sleeping boss at the origin with the hero 100 units to its right. Tests wake it by
// setting active or through WakeHorizontalBoss, move the hero, step frames and read back
// positions, bullets and recorded animation calls. The animation driver is left out unless a test
// calls AddDriver, so the boss logic can be checked without it.
class HorizontalBoss : public EnemyFixture
{
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        Engine::EventDispatcher::Subscribe<PlimclonevsPlayer>(&bossHits);
        // The hero and the RigidBody come before Boss_Logic_Hori: the first test expects the
        // component to hold both before any frame has been stepped.
        PutHero({100, 0, 0});
        bossObject = Thing("bossIdle", "boss", {0, 0, 0});
        bossObject->AddComponent("RigidBody");
        bossObject->AddComponent("Boss_Logic_Hori");
        boss = dynamic_cast<Boss_Logic_Hori*>(bossObject->FindComponent("Boss_Logic_Hori"));
        ASSERT_NE(boss, nullptr);
    }
    void TearDown() override
    {
        // The dispatcher was given a pointer to a member of this fixture, so it must be withdrawn
        // before the fixture goes.
        Engine::EventDispatcher::Unsubscribe<PlimclonevsPlayer>(&bossHits);
        EnemyFixture::TearDown();
    }

    void AddDriver()
    {
        bossObject->AddComponent("Check_Boss_Actions_Hori");
        driver = dynamic_cast<Check_Boss_Actions_Hori*>(bossObject->FindComponent("Check_Boss_Actions_Hori"));
        ASSERT_NE(driver, nullptr);
    }
    float BossX() const { return bossObject->transform->localPosition.x; }

    Engine::GameObject* bossObject = nullptr;
    Boss_Logic_Hori* boss = nullptr;
    // Null until AddDriver is called.
    Check_Boss_Actions_Hori* driver = nullptr;
    BossHits bossHits;
};

TEST_F(HorizontalBoss, InitializeSetsItsPaceAndSleeps)
{
    EXPECT_FALSE(boss->active);
    EXPECT_FALSE(boss->shooting);
    EXPECT_FLOAT_EQ(boss->mSpeed, 0.009f);
    EXPECT_FLOAT_EQ(boss->bulletRadius, 9.0f);
    EXPECT_NE(boss->body, nullptr);
    EXPECT_EQ(boss->player, hero);

    // Far longer than one firing cycle, so a volley from a sleeping boss would show.
    Step(100);
    EXPECT_FLOAT_EQ(BossX(), 0.0f) << "asleep: no creep";
    EXPECT_EQ(LiveBullets(), 0) << "asleep: no volleys";
}

TEST_F(HorizontalBoss, WakingFindsBossIdleOnce)
{
    EXPECT_TRUE(WakeHorizontalBoss()) << "asleep until now: the caller plays the roar";
    EXPECT_TRUE(boss->active);
    EXPECT_FALSE(WakeHorizontalBoss()) << "already awake";
    bossObject->name = "BossIdle";
    EXPECT_FALSE(WakeHorizontalBoss()) << "names are compared exactly";
}

TEST_F(HorizontalBoss, CreepsTowardsPlusXByTheHerosDistance)
{
    // The step is the pace times the horizontal distance, without its sign: 0.009 * 20 = 0.18 on
    // either side, and 0.009 * 2 = 0.018.
    const struct
    {
        float heroX;
        float step;
    } cases[] = {
        {20.0f, 0.18f},  // the hero to the right is approached
        {-20.0f, 0.18f}, // the hero to the left: it still moves +x, away from it
        {0.0f, 0.0f},    // at the same x it stands still
        {2.0f, 0.018f},
    };
    boss->active = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.heroX);
        // Put back to 0 each time, so that heroX is the whole distance.
        bossObject->transform->localPosition.x = 0.0f;
        PutHero({c.heroX, 0, 0});
        Step();
        EXPECT_NEAR(BossX(), c.step, 1e-6f);
    }
}

TEST_F(HorizontalBoss, ChildrenMoveWithIt)
{
    Engine::GameObject* child = Thing("bossPart", "dummy", {1, 2, 0});
    // The link is made by hand from both ends: the child list, the flag and the parent pointer.
    bossObject->children.push_back(child);
    bossObject->hasChildren = true;
    child->parent = bossObject;
    boss->active = true;
    PutHero({20, 0, 0});
    Step();
    // The child starts at x = 1 and gets the boss's own step of 0.009 * 20 = 0.18.
    EXPECT_NEAR(child->transform->localPosition.x, 1.18f, 1e-6f);
}

TEST_F(HorizontalBoss, VolleysFollowTheirClock)
{
    boss->active = true;
    std::map<int, int> firedOnFrame;
    int before = 0;
    // 160 frames take in four volleys, the last ending on frame 158.
    for (int frame = 1; frame <= 160; ++frame)
    {
        Step();
        if (boss->shotCount != before)
            firedOnFrame[frame] = boss->shotCount - before;
        // The flag has to agree with the count on every frame: set on frames that fire, clear on
        // the others.
        EXPECT_EQ(boss->shooting, boss->shotCount != before) << "frame " << frame;
        before = boss->shotCount;
    }
    // Five frames in the first volley, four in each later one (the restarted clock is
    // already a step in), one volley every 51 frames.
    std::map<int, int> expected;
    // Volleys start on frames 1, 53, 104 and 155: the first gap is 52 frames, the later ones 51.
    // These 17 frames of two bullets make the 34 live bullets checked below.
    for (int f : {1, 2, 3, 4, 5, 53, 54, 55, 56, 104, 105, 106, 107, 155, 156, 157, 158})
        expected[f] = 2;
    EXPECT_EQ(firedOnFrame, expected);
    EXPECT_EQ(LiveBullets(), 34) << "boss bullets have no time limit";
}

TEST_F(HorizontalBoss, DivisionBelowOneIsTheWholeCycle)
{
    // Zero and negative divisions give the same window as 1, so they neither divide by zero nor
    // turn the window negative.
    for (int div : {0, -3, 1})
    {
        boss->BulletDiv = div;
        EXPECT_FLOAT_EQ(boss->FiringWindow(), boss->maxBulletsTime) << div;
    }
    boss->BulletDiv = 5;
    EXPECT_FLOAT_EQ(boss->FiringWindow(), 0.1f);
}

TEST_F(HorizontalBoss, AimsFromAboveItsBody)
{
    // Both starts lie 9 units from the aim origin, 45 degrees to either side of the aim, so at a
    // level aim each coordinate is off by 9 * sqrt(0.5), about 6.36.
    const float r = 9.0f * std::sqrt(0.5f);
    // The aim origin is 30.5 above the boss. In the last case the hero is 30.5 right of it and
    // 30.5 above it, so the aim is 45 degrees; start1 then lies at 90 degrees, (0, 39.5), and
    // start2 at 0 degrees, (9, 30.5).
    const struct
    {
        glm::vec3 boss;
        glm::vec3 hero;
        float degrees;
        glm::vec2 start1;
        glm::vec2 start2;
    } cases[] = {
        {{0, 0, 0}, {10, 30.5f, 0}, 0.0f, {r, 30.5f + r}, {r, 30.5f - r}},
        {{0, 0, 0}, {0, 40.5f, 0}, 90.0f, {-r, 30.5f + r}, {r, 30.5f + r}},
        {{0, 0, 0}, {-10, 30.5f, 0}, 180.0f, {-r, 30.5f - r}, {-r, 30.5f + r}},
        {{5, -10, 3}, {5, 0, 0}, -90.0f, {5 + r, 20.5f - r}, {5 - r, 20.5f - r}},
        {{0, 0, 0}, {30.5f, 61.0f, 0}, 45.0f, {0, 39.5f}, {9, 30.5f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        bossObject->transform->localPosition = c.boss;
        PutHero(c.hero);
        // This call also fills aimOrigin and both bullet starts, so it has to come before the
        // checks below.
        EXPECT_NEAR(boss->ComputeAim(), c.degrees, 1e-3f);
        EXPECT_NEAR(boss->aimOrigin.y, c.boss.y + 30.5f, 1e-5f);
        EXPECT_NEAR(boss->bulletStart1.x, c.start1.x, 1e-4f);
        EXPECT_NEAR(boss->bulletStart1.y, c.start1.y, 1e-4f);
        EXPECT_NEAR(boss->bulletStart2.x, c.start2.x, 1e-4f);
        EXPECT_NEAR(boss->bulletStart2.y, c.start2.y, 1e-4f);
        EXPECT_EQ(boss->bulletStart1.z, c.boss.z) << "at the boss's depth";
    }
}

TEST_F(HorizontalBoss, WithoutAHeroItNeitherMovesNorAims)
{
    // The component must be added anew after the renaming, because the one from SetUp already
    // holds the hero.
    hero->name = "somebody";
    bossObject->RemoveComponent("Boss_Logic_Hori");
    Step();
    bossObject->AddComponent("Boss_Logic_Hori");
    boss = dynamic_cast<Boss_Logic_Hori*>(bossObject->FindComponent("Boss_Logic_Hori"));
    ASSERT_NE(boss, nullptr);
    boss->active = true;
    // Without a hero the aim falls back to 0 degrees.
    EXPECT_EQ(boss->ComputeAim(), 0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(BossX(), 0.0f);
}

TEST_F(HorizontalBoss, ABulletIsAnAimedGhostShot)
{
    // The counter is taken by reference: its old value goes into the name and it is then raised,
    // so the next bullet gets a different name.
    Engine::GameObject* bullet = SpawnBossBullet(boss->shotCount, {1, 2, 0});
    EXPECT_EQ(bullet->name, "normal_bullet0");
    EXPECT_EQ(bullet->tag, "normal_bullet");
    EXPECT_EQ(boss->shotCount, 1);
    EXPECT_EQ(SpawnBossBullet(boss->shotCount, {1, 2, 0})->name, "normal_bullet1");

    auto* body = dynamic_cast<Engine::physics::RigidBody*>(bullet->FindComponent("RigidBody"));
    auto* circle = dynamic_cast<Engine::physics::CircleCollider*>(bullet->FindComponent("CircleCollider"));
    auto* shot = dynamic_cast<Boss_Shoot*>(bullet->FindComponent("Boss_Shoot"));
    ASSERT_TRUE(body && circle && shot);
    EXPECT_EQ(body->state, Engine::physics::Dynamic);
    EXPECT_TRUE(circle->Gosth);
    EXPECT_EQ(circle->Restitution, 0.0f);
    EXPECT_EQ(shot->origin, glm::vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(shot->speed, 0.6f);
    // Spawning stores just the origin; the direction is worked out on the bullet's first step.
    EXPECT_FALSE(shot->aimed);
    EXPECT_EQ(bullet->transform->localScale, glm::vec3(2, 1, 0));
    // The depth is fixed at -10, whatever the z of the origin.
    EXPECT_EQ(bullet->transform->localPosition.z, -10.0f);
}

TEST_F(HorizontalBoss, ABulletFliesAtTheHeroFromItsStart)
{
    const glm::vec3 origin(1, 2, 0);
    PutHero({41, 32, 0});
    Engine::GameObject* bullet = SpawnBossBullet(boss->shotCount, origin);
    auto* shot = dynamic_cast<Boss_Shoot*>(bullet->FindComponent("Boss_Shoot"));

    // Draws the jitter the bullet will get, then seeds again so that the step draws the same
    // number. This holds as long as the bullet's draw is the first one in that step.
    std::srand(12345);
    const int jitter = Boss_Shoot::Jitter(std::rand());
    std::srand(12345);
    Step();
    ASSERT_TRUE(shot->aimed);
    // From the start (1, 2) to the hero (41, 32) is (40, 30); the jitter shifts the height alone.
    const glm::vec3 dir = glm::normalize(glm::vec3(40, 30 + jitter, 0));
    EXPECT_NEAR(shot->direction.x, dir.x, 1e-5f);
    EXPECT_NEAR(shot->direction.y, dir.y, 1e-5f);
    // Placed ahead and above the start, then the first frame's flight.
    const glm::vec3 first(origin.x + 2 * dir.x + 0.6f * dir.x, origin.y + 1.5f + 0.6f * dir.y, -10);
    // With no jitter the direction is (0.8, 0.6), giving x = 1 + 1.6 + 0.48 = 3.08 and y = 2 + 1.5
    // + 0.36 = 3.86.
    EXPECT_NEAR(bullet->transform->localPosition.x, first.x, 1e-5f);
    EXPECT_NEAR(bullet->transform->localPosition.y, first.y, 1e-5f);
    EXPECT_EQ(bullet->transform->localPosition.z, -10.0f);
    // The sprite is turned along its flight, in radians.
    EXPECT_NEAR(bullet->transform->localRotation.z, std::atan2(dir.y, dir.x), 1e-5f);

    // Aimed once: a hero that moves away is not followed.
    PutHero({-100, -100, 0});
    Step(10);
    // Ten more steps of 0.6 along the first direction, though the hero is now on the other side.
    EXPECT_NEAR(bullet->transform->localPosition.x, first.x + 10 * 0.6f * dir.x, 1e-4f);
    EXPECT_NEAR(bullet->transform->localPosition.y, first.y + 10 * 0.6f * dir.y, 1e-4f);
}

TEST_F(HorizontalBoss, JitterIsTwoUnitsEitherWay)
{
    std::map<int, int> seen;
    // Covers one full period of 60 inputs, so the counts below add up to 60.
    for (int r = 0; r < 60; ++r)
        ++seen[Boss_Shoot::Jitter(r)];
    // Truncation towards zero gives 0 the widest band.
    const std::map<int, int> expected{{-2, 7}, {-1, 12}, {0, 23}, {1, 12}, {2, 6}};
    // The counts fit (r % 60 - 30) / 12 in integer division: inputs 0 to 6 give -2, and 19 to 41
    // give 0.
    EXPECT_EQ(seen, expected);
    // 32767 % 60 is 7, so a large random number lands in the same band as 7.
    EXPECT_EQ(Boss_Shoot::Jitter(32767), Boss_Shoot::Jitter(32767 % 60));
}

TEST_F(HorizontalBoss, BulletsEndOnWhatTheyTouch)
{
    // Of these tags, just the player's raises a hit. The boss, other bullets and untracked tags
    // leave the bullet alive.
    const struct
    {
        const char* tag;
        bool removed;
        int heroHits;
    } cases[] = {
        {"sticky_bullet", true, 0}, {"ground", true, 0}, {"wall", true, 0},      {"enemy", true, 0},
        {"player", true, 1},        {"boss", false, 0},  {"normal_bullet", false, 0}, {"dummy", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // The listener keeps adding to its list, so it is emptied for the count to be this case's
        // own.
        bossHits.kinds.clear();
        Engine::GameObject* bullet = SpawnBossBullet(boss->shotCount, {0, 0, 0});
        Collide(Thing(std::string("toucher_") + c.tag, c.tag), bullet);
        EXPECT_EQ(!IsLive(bullet), c.removed);
        ASSERT_EQ(int(bossHits.kinds.size()), c.heroHits);
        if (c.heroHits)
            EXPECT_EQ(bossHits.kinds[0], PlimclonevsPlayer::BossBullet) << "one point of damage";
        Step();
    }
}

TEST_F(HorizontalBoss, SettingsSectionKeepsDivisionAndCycleButNotPace)
{
    // All three values differ from what Initialize would be expected to leave, so it shows which
    // of them survive it.
    Json::Value section;
    section["BulletDiv"] = 6;
    section["mSpeed"] = 0.5;
    section["maxBulletsTime"] = 1.25;
    Engine::GameObject* other = Thing("bossFromFile", "boss");
    Engine::JsonCursor cursor(section);
    other->AddComponentSerialized("Boss_Logic_Hori", cursor);
    auto* loaded = dynamic_cast<Boss_Logic_Hori*>(other->FindComponent("Boss_Logic_Hori"));
    ASSERT_NE(loaded, nullptr);
    // The file's pace is read at first; it is Initialize, below, that replaces it.
    EXPECT_FLOAT_EQ(loaded->mSpeed, 0.5f);
    loaded->Initialize();
    EXPECT_EQ(loaded->BulletDiv, 6);
    EXPECT_FLOAT_EQ(loaded->maxBulletsTime, 1.25f);
    EXPECT_FLOAT_EQ(loaded->mSpeed, 0.009f) << "every level starts the boss at its own pace";

    Json::Value written;
    loaded->WriteJson(written);
    // JsonCpp lists members in key order, not in the order written, and the capital S sorts before
    // the small a.
    EXPECT_EQ(written["Boss_Logic_Hori"].getMemberNames(),
              (std::vector<std::string>{"BulletDiv", "mSpeed", "maxBulletsTime"}));
    EXPECT_EQ(written["Boss_Logic_Hori"]["BulletDiv"].asInt(), 6);
    EXPECT_FLOAT_EQ(written["Boss_Logic_Hori"]["maxBulletsTime"].asFloat(), 1.25f);

    Json::Value driverJson, shotJson;
    // Components without settings still write their name, with a plain 0 as the value.
    Check_Boss_Actions_Hori().WriteJson(driverJson);
    Boss_Shoot().WriteJson(shotJson);
    EXPECT_EQ(driverJson["Check_Boss_Actions_Hori"], Json::Value(0));
    EXPECT_EQ(shotJson["Boss_Shoot"], Json::Value(0));
}

TEST_F(HorizontalBoss, DriverAimsThenWalksAndSwitchesTheGun)
{
    AddDriver();
    // Straight above the aim origin at 30.5, so the aim stays at 90 degrees throughout the test.
    PutHero({0, 40.5f, 0});
    // The first 12 updates only aim (asleep too).
    for (int i = 0; i < 12; ++i)
    {
        Step();
        // NewCalls hands over what was recorded since it was last asked, so each check covers a
        // single update.
        EXPECT_EQ(NewCalls(bossObject), (std::vector<std::string>{"bone Aim 90"})) << "update " << i + 1;
    }
    // The 13th update starts the walk on track 0 and the idle gun on track 1. Later switches
    // replace track 1 alone.
    Step();
    EXPECT_EQ(NewCalls(bossObject),
              (std::vector<std::string>{"bone Aim 90", "set 0 Walk loop", "clear 1", "set 1 NoShoot loop"}));
    Step();
    EXPECT_EQ(NewCalls(bossObject), (std::vector<std::string>{"bone Aim 90"})) << "nothing changes while asleep";

    // Awake: the first volley starts at once and lasts five frames.
    boss->active = true;
    Step();
    EXPECT_EQ(NewCalls(bossObject), (std::vector<std::string>{"bone Aim 90", "clear 1", "set 1 Shoot loop"}));
    // Completes the five firing frames. The calls are then thrown away, so the next check sees
    // just the sixth frame, when the gun goes quiet.
    Step(4);
    NewCalls(bossObject);
    Step();
    std::vector<std::string> calls = NewCalls(bossObject);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "clear 1");
    EXPECT_EQ(calls[2], "set 1 NoShoot loop");
    EXPECT_EQ(SkeletonOf(bossObject)->current, "Walk") << "the gun's track leaves the walk alone";
}

TEST_F(HorizontalBoss, VolleyStartsFromTheDriversLastAim)
{
    AddDriver();
    // Level with the aim origin, so the aim is 0 degrees and the starts lie at (r, 30.5 + r) and
    // (r, 30.5 - r).
    PutHero({40, 30.5f, 0});
    // The boss is still asleep here, but the driver aims on each of these updates and so leaves
    // the bullet starts filled in.
    Step(13);
    boss->active = true;
    Step();
    // The bullets of a frame start where the previous frame's aim put them.
    ASSERT_EQ(boss->shotCount, 2);
    auto* first = dynamic_cast<Boss_Shoot*>(GameStateManager::FindObjectByName("normal_bullet0")->FindComponent("Boss_Shoot"));
    auto* second = dynamic_cast<Boss_Shoot*>(GameStateManager::FindObjectByName("normal_bullet1")->FindComponent("Boss_Shoot"));
    const float r = 9.0f * std::sqrt(0.5f);
    // In the waking step the boss creeps 0.009 * 40 = 0.36. An x of exactly r, not r + 0.36, shows
    // that the start was taken from the aim before that move.
    EXPECT_NEAR(first->origin.x, r, 1e-4f);
    EXPECT_NEAR(first->origin.y, 30.5f + r, 1e-4f);
    EXPECT_NEAR(second->origin.y, 30.5f - r, 1e-4f);
}
