// The mother's children: the jump out, the walk after the hero, the explosion beside
// him, damage, jelly, and their looks and sounds.
#include "SpawnerFixture.h"

#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/check_termita_actions.h"

namespace
{
    // Each test drives one child at a time in a headless world: the mother at the origin gives
    // birth on request, hits are sent by tag, and frames of 16 ms are stepped on a fake clock. The
    // results are read back from the child's body, transform and logic, from the blasts the
    // fixture's listener caught, and from the recorded animation calls and sounds. The hero has to
    // be placed before the first step, because on that frame the child already jumps toward him
    // or, if he is close, starts to explode. Damage and jelly tests therefore keep him 50 units
    // away.
    class SpawnedChild : public SpawnerFixture
    {
    protected:
        void SetUp() override
        {
            SpawnerFixture::SetUp();
            // A mother without a box (the child appears where she stands) that gives no
            // births of her own: the tests make each child.
            motherObject = Mother(glm::vec3(0.0f), false);
            mother = MotherOf(motherObject);
            // A birth needs at most `maxChilds` living children, so at -1 even a count of zero is
            // too many. Without this she would add children of her own during the longer tests,
            // and Born() could no longer rely on the last child being its own.
            mother->maxChilds = -1;
        }

        // SpawnChild() is called directly, so neither the interval nor `maxChilds` holds the birth
        // back. The newest child is the last one in birth order. It has not run a frame yet when
        // it is returned.
        Engine::GameObject* Born()
        {
            mother->SpawnChild();
            return Children().back();
        }

        Engine::physics::RigidBody* BodyOf(Engine::GameObject* child)
        {
            return child->GetComponent<Engine::physics::RigidBody>();
        }

        // Landing is a hit tagged "ground", sent by hand, so the test picks the moment at which
        // the flight ends.
        void Land(Engine::GameObject* child)
        {
            HitBy(child, "ground");
        }

        Engine::GameObject* motherObject = nullptr;
        enemy1_comp* mother = nullptr;
    };
}

TEST_F(SpawnedChild, JumpsOutTowardTheHeroOnItsFirstFrame)
{
    const struct
    {
        // Only the side matters, not the distance: the jump is 10 sideways and 10 up. A hero at
        // exactly the child's x counts as being on the left, so the jump goes right only when his
        // x is greater.
        float heroX;
        glm::vec3 velocity;
    } cases[] = {{10.0f, {10, 10, 0}}, {-10.0f, {-10, 10, 0}}, {0.0f, {-10, 10, 0}}};
    for (const auto& c : cases)
    {
        // Twenty units up keeps him away from the child even in the case where both have the same
        // x, where he would otherwise set off the explosion instead of the jump.
        PutHero(glm::vec3(c.heroX, 20.0f, 0.0f));
        Engine::GameObject* child = Born();
        Step();
        EXPECT_EQ(BodyOf(child)->velocity, c.velocity) << "hero x " << c.heroX;
        // A velocity that no jump could give: a second jump would overwrite it with 10 up.
        BodyOf(child)->velocity = glm::vec3(1.0f, 2.0f, 0.0f);
        Step();
        EXPECT_EQ(BodyOf(child)->velocity, glm::vec3(1.0f, 2.0f, 0.0f)) << "one jump only";
        GameStateManager::DestroyObject(child);
        // A frame between the cases lets the destroyed child go before the next one is born.
        Step();
    }
}

TEST_F(SpawnedChild, WalksAfterTheHeroOnceItLandsAndTurnsToFaceHim)
{
    PutHero(glm::vec3(10.0f, 0.0f, 0.0f));
    Engine::GameObject* child = Born();
    Step(3);
    EXPECT_EQ(child->transform->localPosition.x, 0.0f) << "no walking in the air";
    Land(child);
    // The landing clears the whole velocity, the sideways 10 of the jump included, so from here on
    // the child moves by its walk alone.
    EXPECT_EQ(BodyOf(child)->velocity, glm::vec3(0.0f));
    Step(4);
    // A walking frame covers the speed 0.5 times 0.25, which is 0.125 units, so four frames reach
    // x = 0.5.
    EXPECT_NEAR(child->transform->localPosition.x, 4 * 0.5f * 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform->localScale.x, -1.0f) << "the left-facing art mirrored to face right";

    PutHero(glm::vec3(-10.0f, 0.0f, 0.0f));
    Step(2);
    // Two frames to the left take 0.25 back from the 0.5 reached before, which leaves 0.25.
    EXPECT_NEAR(child->transform->localPosition.x, 2 * 0.125f, 1e-5f);
    EXPECT_FLOAT_EQ(child->transform->localScale.x, 1.0f) << "turned once";
    // The child is no longer airborne, so this second ground contact must leave its velocity
    // alone.
    BodyOf(child)->velocity = glm::vec3(0.0f, -3.0f, 0.0f);
    Land(child);
    EXPECT_EQ(BodyOf(child)->velocity, glm::vec3(0.0f, -3.0f, 0.0f)) << "ground stops only a landing";
}

TEST_F(SpawnedChild, ExplodesBesideTheHeroHurtingHimOnlyIfStillCloseAndDiesAt1500Ms)
{
    // Where the hero is (x from the child) from each moment of the explosion on.
    struct Case
    {
        const char* name;
        // The first pair is where he stands at birth; the later ones are applied in order as their
        // time comes.
        std::vector<std::pair<uint32_t, float>> heroX;
        bool hurt;
        // Counted from the frame the explosion starts, not from the birth, so the check below adds
        // the 16 ms of the first frame.
        uint32_t hurtAt;
    };
    const Case cases[] = {
        {"stays beside it", {{0, 2.0f}}, true, 752},
        {"steps away before 750 ms", {{0, 2.0f}, {496, 5.0f}}, false, 0},
        {"steps away and comes back", {{0, 2.0f}, {496, 5.0f}, {1008, 2.5f}}, true, 1008},
        {"comes back for its last frame", {{0, 2.0f}, {496, 5.0f}, {1504, 2.5f}}, true, 1504},
    };
    for (const Case& c : cases)
    {
        // The listener keeps collecting across cases, so the hits of the case before have to go
        // first.
        caught.hits.clear();
        PutHero(glm::vec3(c.heroX[0].second, 0.0f, 0.0f));
        Engine::GameObject* child = Born();
        // Read after the birth, so it includes this child, and its death must bring the count to
        // one less.
        const int living = mother->childCount;
        const uint32_t start = FakeClock::Now();
        size_t next = 1;
        // The 3000 ms limit ends the loop if the child never dies; the check on its lifetime then
        // fails instead of the test hanging.
        while (IsLive(child) && FakeClock::Now() - start < 3000)
        {
            Step();
            const uint32_t t = FakeClock::Now() - start;
            if (t == 16)
            {
                EXPECT_TRUE(ChildOf(child)->exploding) << c.name;
            }
            // The hero moves after the frame, so the child sees him one frame later. A move listed
            // at 1008 is made at t = 1008 and seen at t = 1024, which is 1008 ms into an explosion
            // that began at 16.
            if (next < c.heroX.size() && t >= c.heroX[next].first)
                PutHero(glm::vec3(c.heroX[next++].second, 0.0f, 0.0f));
        }
        const uint32_t lived = FakeClock::Now() - start;
        // Exploding from the first frame, 16 ms in: gone on the first frame past 1500 ms.
        EXPECT_EQ(lived, 16u + 1504u) << c.name;
        EXPECT_EQ(mother->childCount, living - 1) << c.name << ": the mother hears of it";
        // One blast hurts once, even when the hero stays close from 752 ms to the end. This has to
        // be an ASSERT because the first hit is read right after it.
        ASSERT_EQ(caught.hits.size(), c.hurt ? 1u : 0u) << c.name;
        if (c.hurt)
        {
            EXPECT_EQ(caught.hits[0].kind, EnemiesvsPlayer::Termita);
            EXPECT_EQ(caught.hits[0].at - start, 16u + c.hurtAt) << c.name;
            EXPECT_GT(glm::length(caught.hits[0].direction), 0.0f);
        }
    }
}

TEST_F(SpawnedChild, TheBlastPushesFromTheChildTowardTheHero)
{
    // Unequal offsets on both axes show a swapped sign or axis. The exact match below also means
    // that the direction is the plain difference from child to hero, not shortened to length one.
    PutHero(glm::vec3(-1.0f, 2.0f, 0.0f));
    Born();
    StepUntil([&] { return !caught.hits.empty(); });
    ASSERT_EQ(caught.hits.size(), 1u);
    EXPECT_EQ(caught.hits[0].direction, glm::vec3(-1.0f, 2.0f, 0.0f));
}

TEST_F(SpawnedChild, BulletsAndWaterKillItAndTheMotherCountsOneChildLess)
{
    struct Case
    {
        const char* tag;
        int hits;
        bool dies;
    };
    const Case cases[] = {
        {"normal_bullet", 3, false}, {"normal_bullet", 4, true}, {"powerful_bullet", 1, true},
        {"kill", 1, true},           {"sticky_bullet", 10, false},
    };
    // Far enough that no explosion can end a child before the bullets do.
    PutHero(glm::vec3(50.0f, 0.0f, 0.0f));
    for (const Case& c : cases)
    {
        Engine::GameObject* child = Born();
        // Survivors of earlier cases are still alive and counted, so each case compares with the
        // count taken just after its own birth.
        const int living = mother->childCount;
        for (int i = 0; i < c.hits; ++i)
            HitBy(child, c.tag);
        // No frame is stepped between the hits and the checks: the death and the mother's count
        // both take effect within the hit itself.
        EXPECT_EQ(!IsLive(child), c.dies) << c.hits << " x " << c.tag;
        EXPECT_EQ(mother->childCount, living - (c.dies ? 1 : 0)) << c.hits << " x " << c.tag;
        Step();
    }
}

TEST_F(SpawnedChild, JellySlowsItEveryFrameUnlessItHasFiveAndItRecoversEveryTwoSeconds)
{
    PutHero(glm::vec3(50.0f, 0.0f, 0.0f));
    struct Case
    {
        int jellies;
        int frames;
        float speed;
    };
    // With one jelly, ten frames take 10 x 0.01 from 0.5 and leave 0.4. At that rate 0.1 is
    // reached after about 40 frames, and the remaining 60 must not push the speed further down.
    const Case cases[] = {
        {0, 10, 0.5f},
        {1, 10, 0.4f},   // 0.01 a frame
        {2, 10, 0.3f},   // 0.02 a frame
        {1, 100, 0.1f},  // until it is no longer above 0.1 (and the first recovery is eaten again)
        {5, 100, 0.5f},  // five or more: no slow-down at all
    };
    for (const Case& c : cases)
    {
        Engine::GameObject* child = Born();
        for (int i = 0; i < c.jellies; ++i)
            HitBy(child, "sticky_bullet");
        Step(c.frames);
        // The tolerance is just over one 0.01 step, because float rounding may let one more
        // slow-down through at the 0.1 limit.
        EXPECT_NEAR(ChildOf(child)->speed, c.speed, 0.011f) << c.jellies << " jellies, " << c.frames << " frames";
        GameStateManager::DestroyObject(child);
        Step();
    }
}

TEST_F(SpawnedChild, WithFiveJelliesItRecoversByAStepEveryTwoSecondsUpToItsBaseSpeed)
{
    PutHero(glm::vec3(50.0f, 0.0f, 0.0f));
    Engine::GameObject* child = Born();
    child_enemy_comp* logic = ChildOf(child);
    for (int i = 0; i < 5; ++i)
        HitBy(child, "sticky_bullet");
    // 130 frames are 2080 ms. Five jellies do not slow the child, so it is still at its base speed
    // here.
    Step(130); // past the first recovery period: nothing to recover yet
    // Set by hand, since five jellies never bring the speed down by themselves.
    logic->speed = 0.25f;
    std::vector<float> steps;
    // 900 frames are 14400 ms, room for seven recovery periods. Only five steps may show up,
    // because 0.25 rises by 0.05 at a time and stops at 0.5.
    for (int frame = 0; frame < 900; ++frame)
    {
        const float before = logic->speed;
        Step();
        if (logic->speed != before)
            steps.push_back(logic->speed);
    }
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_NEAR(steps[0], 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(steps.back(), child_enemy_comp::BaseSpeed);
}

// Its looks and sounds.

TEST_F(SpawnedChild, LooksWaitAMomentThenFallOrWalkByTheHeightSampledEverySixFrames)
{
    PutHero(glm::vec3(30.0f, 0.0f, 0.0f));
    Engine::GameObject* child = Born();
    // Reading the sounds also uses them up, so later reads return only what came after this point.
    NewSounds();
    // Falling steadily: 0.05 a frame is 0.3 a sample.
    const uint32_t start = FakeClock::Now();
    while (FakeClock::Now() - start < 1500)
    {
        child->transform->localPosition.y -= 0.05f;
        Step();
    }
    EXPECT_TRUE(NewCalls(child).empty()) << "nothing in the first 1500 ms";
    // Twelve frames hold two samples. The single call expected below shows that a second falling
    // sample does not start the animation again.
    for (int frame = 0; frame < 12; ++frame)
    {
        child->transform->localPosition.y -= 0.05f;
        Step();
    }
    EXPECT_EQ(NewCalls(child), (std::vector<std::string>{"set 0 Falling loop"}));
    EXPECT_TRUE(NewSounds().empty());

    // Landed: the next sample walks, with the walk sound.
    HitBy(child, "ground");
    const float x = child->transform->localPosition.x;
    // The height is no longer changed by hand, so the samples now find the child level and its
    // looks go over to walking.
    Step(12);
    EXPECT_EQ(NewCalls(child), (std::vector<std::string>{"set 0 Walk loop"}));
    EXPECT_GT(child->transform->localPosition.x, x);
    const std::vector<std::string> sounds = NewSounds();
    // Without a sound the loop below would check nothing and pass.
    ASSERT_FALSE(sounds.empty());
    for (const std::string& s : sounds)
        EXPECT_EQ(s, "MiniTermitaWalk");
}

TEST_F(SpawnedChild, ExplodingShowsTwiceAsFastAndSoundsASecondIn)
{
    PutHero(glm::vec3(2.0f, 0.0f, 0.0f));
    Engine::GameObject* child = Born();
    auto* looks = dynamic_cast<check_termita_actions*>(child->FindComponent("check_termita_actions"));
    ASSERT_NE(looks, nullptr);
    NewSounds();
    // The explosion does not wait for the 1500 ms that hold back the falling and walking looks:
    // its animation is there after one frame.
    Step();
    EXPECT_EQ(NewCalls(child), (std::vector<std::string>{"set 0 Exploding loop", "scale 0 2"}));
    const uint32_t start = FakeClock::Now();
    // The clock was read on the explosion's first frame, and 1008 is the first multiple of 16 past
    // 1000.
    StepUntil([&] { return !NewSounds().empty(); });
    EXPECT_EQ(FakeClock::Now() - start, 1008u);
    EXPECT_TRUE(NewCalls(child).empty()) << "set once";
    // Half as loud as its walk: the hero 2 units away hears it at 2 x 0.5 (clamped on play).
    EXPECT_NEAR(looks->volume, 2.0f, 1e-5f);
}
