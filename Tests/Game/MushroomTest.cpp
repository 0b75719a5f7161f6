// The mushroom: how much it slows the hero, its gas rhythm, contact damage, the jelly
// that turns it into a trampoline, and its looks.
#include "EnemyFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/check_mushroom_actions.h"
#include "Game/Enemies/mushroomComp.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Game/Player/player_movement_comp.h"
#include "Support/FakeClock.h"

#include <json/json.h>

namespace
{
    // Every hit the hero is sent, with the time it came.
    struct Hit
    {
        int kind;
        // The jelly count when the mushroom bounces the hero, 0 when it hurts.
        int count;
        // True for gas, false for a touch; HitsWhere splits the log by this flag.
        bool area;
        // Fake clock time in milliseconds at which the event arrived, so the tests can check exact
        // frames.
        uint32_t at;
    };

    struct HitLog : Engine::Listener
    {
        void HandleEvent(Engine::Event* event) override
        {
            if (auto* hit = dynamic_cast<EnemiesvsPlayer*>(event))
                hits.push_back({hit->kind, hit->count, hit->area, FakeClock::Now()});
        }
        std::vector<Hit> hits;
    };

    class MushroomLevel : public EnemyFixture
    {
    protected:
        void SetUp() override
        {
            EnemyFixture::SetUp();
            // The dispatcher gets the address of a member, so TearDown has to unsubscribe it
            // before the fixture is destroyed.
            Engine::EventDispatcher::Subscribe<EnemiesvsPlayer>(&log);
            // The hero's walking rules read the slow-down; its input stays off here.
            hero->AddComponent("player_movement_comp");
            movement = dynamic_cast<player_movement_comp*>(hero->FindComponent("player_movement_comp"));
            ASSERT_NE(movement, nullptr);
            // Switched off so that the component does not act on its own; the tests set MoveSpeed
            // and read speedReduction directly.
            movement->SetActive(false);
        }

        void TearDown() override
        {
            Engine::EventDispatcher::Unsubscribe<EnemiesvsPlayer>(&log);
            EnemyFixture::TearDown();
        }

        Engine::GameObject* Mushroom(glm::vec3 at = glm::vec3(0.0f), const std::string& name = "mushroom")
        {
            // Created with the tag "dummy", so a later "enemy" tag can only come from the
            // component.
            Engine::GameObject* object = Thing(name, "dummy", at);
            object->AddComponent("mushroomComp");
            return object;
        }

        static mushroomComp* LogicOf(Engine::GameObject* object)
        {
            return dynamic_cast<mushroomComp*>(object->FindComponent("mushroomComp"));
        }

        // Frames of touching: each frame updates, then the pair touches.
        void Touch(Engine::GameObject* mushroom, int frames)
        {
            for (int f = 0; f < frames; ++f)
            {
                // The update comes before the touch, so the first contact is 16 ms after the call.
                // The bounce test counts on that.
                Step();
                Collide(hero, mushroom);
            }
        }

        std::vector<Hit> HitsWhere(bool area) const
        {
            std::vector<Hit> found;
            for (const Hit& h : log.hits)
                if (h.area == area)
                    found.push_back(h);
            return found;
        }

        HitLog log;
        player_movement_comp* movement = nullptr;
    };
}

TEST_F(MushroomLevel, InitializeTagsItAndGivesItASkeletonWithItsSkinAndItsDriver)
{
    Engine::GameObject* object = Mushroom();
    EXPECT_EQ(object->tag, "enemy");
    auto* skeleton = dynamic_cast<Engine::SkeletonRenderable*>(object->FindComponent("SkeletonRenderable"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->skinName, "Mushroom");
    EXPECT_NE(object->FindComponent("check_mushroom_actions"), nullptr);
    EXPECT_EQ(object->FindComponent("life_comp"), nullptr) << "it has no hit points";
}

TEST_F(MushroomLevel, SlowDownGrowsAsTheHeroComesCloserAndKeepsTheSignOfItsSpeed)
{
    struct Case
    {
        glm::vec3 hero;
        float moveSpeed;
        bool firstArea;
        float expected;
    };
    // The expected values follow speed * 10 / (10 + distance) inside the zone. At distance 5 that
    // is 0.3 * 10 / 15 = 0.2, and at 14 it is 0.3 * 10 / 24 = 0.125. A negative speed gives a
    // negative reduction.
    const Case cases[] = {
        {{0, 0, 0}, 0.3f, true, 0.3f},            // no move at all right on it
        {{5, 0, 0}, 0.3f, true, 0.2f},            // 10 / 15 of the speed
        {{3, 4, 0}, 0.3f, true, 0.2f},            // the distance is in the plane, not on x
        {{14, 0, 0}, 0.3f, true, 0.125f},
        {{15, 0, 0}, 0.3f, true, 0.0f},           // the zone ends short of 15
        {{-5, 0, 0}, -0.3f, true, -0.2f},
        {{5, 0, 0}, 0.3f, false, 0.0f},           // slowing zone switched off
    };
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    // All cases share one mushroom and one hero, so a zero result also shows that the reduction
    // left by the case before it is cleared.
    for (const Case& c : cases)
    {
        mushroom->firstAreaActive = c.firstArea;
        movement->MoveSpeed = c.moveSpeed;
        PutHero(c.hero);
        Step();
        EXPECT_NEAR(movement->speedReduction, c.expected, 1e-5f)
            << "hero at " << c.hero.x << "," << c.hero.y << " speed " << c.moveSpeed;
    }
}

TEST_F(MushroomLevel, AJelliedMushroomNeitherSlowsNorGasses)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(2.0f, 0.0f, 0.0f));
    Step();
    EXPECT_GT(movement->speedReduction, 0.0f);

    HitBy(object, "sticky_bullet");
    EXPECT_EQ(mushroom->jellyCounter, mushroomComp::JellyPerHit);
    // 120 frames are 1920 ms, and one hit of jelly lasts more than 2250 ms, so the mushroom stays
    // jellied throughout.
    Step(120); // two seconds in the gas zone
    EXPECT_FLOAT_EQ(movement->speedReduction, 0.0f);
    EXPECT_TRUE(HitsWhere(true).empty());
}

TEST_F(MushroomLevel, OneJellyHitLastsAboutTwoAndAHalfSeconds)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    // Lets the drain clock run ahead of the hit, which is why the first of the ten steps may come
    // early and the lower bound counts nine.
    Step(30);
    HitBy(object, "sticky_bullet");
    const uint32_t start = FakeClock::Now();
    StepUntil([&] { return mushroom->jellyCounter == 0; });
    const uint32_t lasted = FakeClock::Now() - start;
    // Ten steps of one, each after more than 250 ms; the first may come sooner.
    EXPECT_GT(lasted, 9u * 250u);
    // With 16 ms frames the first one past 250 ms is at 256 ms, so ten full steps take 2560 ms at
    // most.
    EXPECT_LE(lasted, 10u * 256u);
}

TEST_F(MushroomLevel, JellyAboveTheMaximumDrainsOneAFrame)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    // No frame runs between the hits, so nothing drains and twelve hits of 10 add up to 120, above
    // the maximum.
    for (int i = 0; i < 12; ++i)
        HitBy(object, "sticky_bullet");
    EXPECT_EQ(mushroom->jellyCounter, 120);
    // Five frames take off five. They last just 80 ms, which leaves room for no more than one of
    // the 250 ms steps.
    Step(5);
    EXPECT_LE(mushroom->jellyCounter, 115);
    EXPECT_GE(mushroom->jellyCounter, 114) << "plus at most one timed step";
    // The fast drain stops at 100, after about 20 frames in all. From there only the timed steps
    // go on, so 35 frames leave 98 to 100 and not 85.
    Step(30);
    EXPECT_LE(mushroom->jellyCounter, 100);
    EXPECT_GE(mushroom->jellyCounter, 98);
}

TEST_F(MushroomLevel, GasArmsAfter1167MsAndHurts900MsLaterOverAndOver)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(2.0f, 0.0f, 0.0f));
    const uint32_t start = FakeClock::Now();
    int requests = 0;
    // 400 frames are 6400 ms. One round takes 1168 + 912 = 2080 ms, so the third hit falls at 6240
    // ms and there is no time for a fourth.
    for (int frame = 0; frame < 400; ++frame)
    {
        Step();
        if (mushroom->gasRequest)
        {
            ++requests;
            // Clearing the flag at once lets each request be counted exactly once. Three rounds
            // with two requests each give the 6 expected below.
            mushroom->gasRequest = false; // as the driver does once the puff is over
        }
    }
    // 16 ms frames: armed on the first frame past 1166.7 ms (1168), hurt on the first
    // frame past 900 ms after that (912).
    const std::vector<Hit> gas = HitsWhere(true);
    ASSERT_EQ(gas.size(), 3u);
    for (size_t i = 0; i < gas.size(); ++i)
    {
        EXPECT_EQ(gas[i].at - start, (i + 1) * (1168u + 912u)) << "puff " << i;
        EXPECT_EQ(gas[i].kind, EnemiesvsPlayer::Mushroom);
        EXPECT_EQ(gas[i].count, 0);
    }
    EXPECT_EQ(requests, 6) << "the driver puffs on arming and on hurting";
}

TEST_F(MushroomLevel, LeavingTheGasZoneDisarmsSoTheHeroGetsAFullWarningOnReturn)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(2.0f, 0.0f, 0.0f));
    StepUntil([&] { return mushroom->gasArmed; });
    // Six units away is outside the gas zone though still inside the slowing one. One frame there
    // is enough to disarm.
    PutHero(glm::vec3(6.0f, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(mushroom->gasArmed);
    PutHero(glm::vec3(2.0f, 0.0f, 0.0f));
    const uint32_t back = FakeClock::Now();
    StepUntil([&] { return !HitsWhere(true).empty(); });
    ASSERT_EQ(HitsWhere(true).size(), 1u);
    // A mushroom that had stayed armed would hurt after about 900 ms, far below this bound; a full
    // round takes 2080 ms.
    EXPECT_GE(HitsWhere(true)[0].at - back, 1900u) << "armed again, then 900 ms";
}

TEST_F(MushroomLevel, TouchingAnUnjelliedMushroomHurtsOnEveryContactFrame)
{
    Engine::GameObject* object = Mushroom();
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f)); // away from the gas, to count contacts only
    Touch(object, 3);
    const std::vector<Hit> contacts = HitsWhere(false);
    // Three touches give three hits, so the mushroom itself puts no pause between them.
    ASSERT_EQ(contacts.size(), 3u);
    for (const Hit& h : contacts)
    {
        EXPECT_EQ(h.kind, EnemiesvsPlayer::Mushroom);
        EXPECT_EQ(h.count, 0);
    }
}

TEST_F(MushroomLevel, AJelliedMushroomBouncesTheHeroAbout375MsIntoTheTouchWithItsJellyCount)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    // 80 frames are 1280 ms.
    Step(80); // the bounce-reset clock has long passed 1000 ms
    HitBy(object, "sticky_bullet");
    // Throws away the sounds heard so far, so the check at the end sees only those of the bounces.
    NewSounds();

    const uint32_t start = FakeClock::Now();
    // 60 frames are 960 ms. A bounce comes every 400 ms of touching, at 400 and 800, so there are
    // exactly two.
    Touch(object, 60);
    const std::vector<Hit> bounces = HitsWhere(false);
    ASSERT_EQ(bounces.size(), 2u);
    // The first touch (16 ms in) starts the clock; the bounce comes on the first
    // touch past 375 ms of it.
    EXPECT_EQ(bounces[0].at - start, 16u + 384u);
    EXPECT_EQ(bounces[1].at - bounces[0].at, 16u + 384u) << "the next touch starts it again";
    EXPECT_GT(bounces[0].count, 0);
    // The count can be below a full hit, because the jelly keeps draining while the bounce is
    // waited for.
    EXPECT_LE(bounces[0].count, mushroomComp::JellyPerHit);
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"MushroomBounce", "MushroomBounce"}));
    EXPECT_GT(mushroom->jellyCounter, 0);
}

TEST_F(MushroomLevel, BulletsDoNothingAndOnlyKillRemovesIt)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    HitBy(object, "normal_bullet");
    HitBy(object, "powerful_bullet");
    Step();
    EXPECT_TRUE(IsLive(object));
    EXPECT_EQ(mushroom->jellyCounter, 0);
    EXPECT_TRUE(log.hits.empty());

    HitBy(object, "kill");
    // Checked without a Step in between: the kill takes effect within the hit itself.
    EXPECT_FALSE(IsLive(object));
}

TEST_F(MushroomLevel, TheNearestOfSeveralMushroomsSlowsTheHeroWhateverTheirOrder)
{
    PutHero(glm::vec3(0.0f, 0.0f, 0.0f));
    Mushroom(glm::vec3(5.0f, 0.0f, 0.0f), "near");
    // At 60 units this mushroom slows nobody. It is added after the near one so that, if each
    // mushroom simply wrote its own result, its zero would overwrite the 0.2.
    Mushroom(glm::vec3(60.0f, 0.0f, 0.0f), "far");
    Step();
    EXPECT_NEAR(movement->speedReduction, 0.2f, 1e-5f) << "the far one, updated last, does not cancel it";

    // Right on the hero the reduction equals the full speed of 0.3. When this mushroom is killed,
    // the one at distance 5 must take over again with 0.2.
    Engine::GameObject* nearer = Mushroom(glm::vec3(0.0f, 0.0f, 0.0f), "nearest");
    Step();
    EXPECT_NEAR(movement->speedReduction, 0.3f, 1e-5f);
    HitBy(nearer, "kill");
    Step();
    EXPECT_NEAR(movement->speedReduction, 0.2f, 1e-5f);
}

TEST_F(MushroomLevel, AMushroomRemovedWhileSlowingGivesTheHeroItsSpeedBack)
{
    Engine::GameObject* object = Mushroom();
    PutHero(glm::vec3(5.0f, 0.0f, 0.0f));
    Step();
    ASSERT_GT(movement->speedReduction, 0.0f);
    HitBy(object, "kill");
    // The hero's component keeps the last reduction it was given, so removing the mushroom must
    // also clear it, or the hero would stay slow with nothing near.
    Step(); // the removal ends with the frame
    EXPECT_FLOAT_EQ(movement->speedReduction, 0.0f);
}

TEST_F(MushroomLevel, SectionIsReadByPositionAndWrittenWithTheSameKeys)
{
    // Json::Value keeps its members sorted by key, and the component reads them by position, so
    // its reading order has to match the alphabetical order used here. A new member would shift
    // those sorted after it.
    Json::Value section;
    section["attackdistance"] = 20;
    section["firstAreaActive"] = false;
    section["jellyMaxTime"] = 400;
    section["jellyReduceCounter"] = 2;
    section["maxJellyCounter"] = 50;
    section["secondAreaActive"] = false;
    section["secondAreaAttackdistance"] = 7;
    Engine::GameObject* object = Thing("mushroom", "dummy");
    Engine::JsonCursor members(section);
    object->AddComponentSerialized("mushroomComp", members);
    mushroomComp* mushroom = LogicOf(object);
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->attackdistance, 20);
    EXPECT_FALSE(mushroom->firstAreaActive);
    EXPECT_EQ(mushroom->jellyMaxTime, 400);
    EXPECT_EQ(mushroom->jellyReduceCounter, 2);
    EXPECT_EQ(mushroom->maxJellyCounter, 50);
    EXPECT_FALSE(mushroom->secondAreaActive);
    EXPECT_EQ(mushroom->secondAreaAttackdistance, 7);

    Json::Value written;
    mushroom->WriteJson(written);
    // Compares the whole section, so a missing, extra or renamed key fails as well as a wrong
    // value.
    EXPECT_EQ(written["mushroomComp"], section);
}

// The looks.

TEST_F(MushroomLevel, IdleWaitsForTheFlinchClockThenShowsSkinAndAnimationByJelly)
{
    Engine::GameObject* object = Mushroom();
    auto* looks = dynamic_cast<check_mushroom_actions*>(object->FindComponent("check_mushroom_actions"));
    ASSERT_NE(looks, nullptr);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    const uint32_t start = FakeClock::Now();
    StepUntil([&] { return !SkeletonOf(object)->calls.empty(); });
    // The hold applies from the start, even though no flinch has happened, so a new mushroom shows
    // no animation until it has passed.
    EXPECT_GE(FakeClock::Now() - start, check_mushroom_actions::DamageHoldMs);
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Idle loop"}));
    EXPECT_EQ(looks->appliedSkin, "Mushroom");

    HitBy(object, "sticky_bullet");
    Step();
    // The animation name is compared letter by letter, in the spelling the code uses.
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 IdelJelly loop"}));
    EXPECT_EQ(looks->appliedSkin, "MushroomJelly");
    Step(10);
    EXPECT_TRUE(NewCalls(object).empty()) << "started only when it changes";

    StepUntil([&] { return LogicOf(object)->jellyCounter == 0; });
    // One more frame after the jelly has run out, so the looks have seen the zero whichever
    // component updates first.
    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Idle loop"}));
    EXPECT_EQ(looks->appliedSkin, "Mushroom");
}

TEST_F(MushroomLevel, GasPuffPlaysOnceAndHandsTheRequestBackAfter1167Ms)
{
    Engine::GameObject* object = Mushroom();
    mushroomComp* mushroom = LogicOf(object);
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    // 140 frames are 2240 ms, past the starting hold, so the idle is already playing. Its calls
    // are then dropped, and the checks see only what follows.
    Step(140);
    NewCalls(object);

    // Raised by hand, because the hero is too far away for the mushroom to ask for gas itself.
    mushroom->gasRequest = true;
    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Gas"}));
    const uint32_t puff = FakeClock::Now();
    StepUntil([&] { return !mushroom->gasRequest; });
    EXPECT_GE(FakeClock::Now() - puff, check_mushroom_actions::GasLengthMs);
    // The request is handed back on the first frame that reaches the length, so it is less than
    // one 16 ms frame late.
    EXPECT_LT(FakeClock::Now() - puff, check_mushroom_actions::GasLengthMs + 16);
    Step();
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Idle loop"}));
}

TEST_F(MushroomLevel, BounceAndFlinchAnimationsHoldOffTheIdle)
{
    Engine::GameObject* object = Mushroom();
    PutHero(glm::vec3(100.0f, 0.0f, 0.0f));
    Step(140);
    NewCalls(object);

    HitBy(object, "normal_bullet");
    // The flinch starts in the hit itself, with no frame in between.
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Damage"}));
    // 120 frames are 1920 ms, still within the hold. The ten below make it 2080 ms, and the idle
    // returns.
    Step(120);
    EXPECT_TRUE(NewCalls(object).empty()) << "the flinch holds the idle off for 2034 ms";
    Step(10);
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Idle loop"}));

    HitBy(object, "sticky_bullet");
    Step();
    // Drops the change to the jellied idle, so the next check sees the bounce alone.
    NewCalls(object);
    Collide(hero, object);
    // A second touch in the same frame must not start the animation over.
    Collide(hero, object);
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 Bounce", "scale 0 2"}))
        << "once while it plays";
    HitBy(object, "normal_bullet");
    EXPECT_TRUE(NewCalls(object).empty()) << "a jellied mushroom does not flinch";
    // 60 frames are 960 ms, inside the bounce's hold, and ten more make 1120 ms. One hit of jelly
    // lasts longer than that, so the jellied idle is the one that comes back.
    Step(60);
    EXPECT_TRUE(NewCalls(object).empty()) << "the bounce holds the idle off for 1050 ms";
    Step(10);
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"set 0 IdelJelly loop"}));
}
