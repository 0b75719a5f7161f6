// The flashing enemy: when its flashes start and end, how long it pushes the pointer
// round, jelly's effect on its pause, its damage, its file section, and its animation
// and sound driver.
#include "EnemyFixture.h"

#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Game/Enemies/check_flashBOI_actions.h"
#include "Game/Enemies/flashiBOI_comp.h"
#include "Game/Enemies/life_comp.h"
#include "Support/FakeClock.h"

#include <json/json.h>

#include <cmath>

namespace
{
    // A pointer that stays where it was last put.
    struct FakePointer
    {
        int x = 500;
        int y = 300;
        std::vector<glm::ivec2> moves;
    } pointer;

    bool ReadPointer(int& x, int& y)
    {
        x = pointer.x;
        y = pointer.y;
        return true;
    }

    // The new position is what the next read returns, so successive pushes add up as they would on
    // a real pointer.
    void MovePointer(int x, int y)
    {
        pointer.x = x;
        pointer.y = y;
        pointer.moves.push_back({x, y});
    }
}

class FlashingEnemy : public EnemyFixture
{
protected:
    // The fake pointer goes in before the enemy exists, and the hero waits 100 away, out of reach,
    // until a test moves him. Only flashiBOI_comp is added by hand; the life and driver looked up
    // below are there because that component brings them.
    void SetUp() override
    {
        pointer = FakePointer{};
        flashiBOI_comp::getCursor = &ReadPointer;
        flashiBOI_comp::setCursor = &MovePointer;
        EnemyFixture::SetUp();
        PutHero({100, 0, 0});
        bornAt = FakeClock::Now();
        enemy = Enemy("flashiBOI_comp", glm::vec3(0.0f));
        flash = dynamic_cast<flashiBOI_comp*>(enemy->FindComponent("flashiBOI_comp"));
        life = dynamic_cast<life_comp*>(enemy->FindComponent("life_comp"));
        driver = dynamic_cast<check_flashBOI_actions*>(enemy->FindComponent("check_flashBOI_actions"));
        ASSERT_TRUE(flash && life && driver);
    }
    void TearDown() override
    {
        // The real pointer functions come back only after the objects are torn down, so nothing
        // that runs during the teardown can move the real pointer.
        EnemyFixture::TearDown();
        flashiBOI_comp::getCursor = savedGet;
        flashiBOI_comp::setCursor = savedSet;
    }

    // Milliseconds since the enemy was made.
    uint32_t Age() const { return FakeClock::Now() - bornAt; }

    // Initialised when the fixture is constructed, which is before SetUp overwrites the hooks, so
    // these hold the functions to restore.
    bool (*savedGet)(int&, int&) = flashiBOI_comp::getCursor;
    void (*savedSet)(int, int) = flashiBOI_comp::setCursor;
    uint32_t bornAt = 0;
    Engine::GameObject* enemy = nullptr;
    flashiBOI_comp* flash = nullptr;
    life_comp* life = nullptr;
    check_flashBOI_actions* driver = nullptr;
};

TEST_F(FlashingEnemy, InitializeSwapsTheSpriteForASkeleton)
{
    EXPECT_EQ(enemy->tag, "enemy");
    EXPECT_EQ(enemy->FindComponent("Sprite"), nullptr);
    EXPECT_NE(enemy->FindComponent("SkeletonRenderable"), nullptr);
    EXPECT_TRUE(life->destroyOnDeath);
    EXPECT_FALSE(flash->flashing);
}

// Records 500 frames (8 s) first and looks for the changes afterwards, so each time can be
// measured against another.
TEST_F(FlashingEnemy, AHeroNearbyGetsAFlashEvery3267msAndThePointerPushedRound)
{
    // Distance counts x and z together: 4 and 3 give 5, inside the reach of 6.
    PutHero({4, 0, 3}); // 5 away
    struct Frame
    {
        uint32_t age;
        bool flashing;
        bool pushed;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 500; ++i)
    {
        // A push is seen by the list of moves growing during the frame, not by comparing
        // positions.
        const size_t moves = pointer.moves.size();
        Step();
        frames.push_back({Age(), flash->flashing, pointer.moves.size() > moves});
    }
    auto firstFrom = [&](size_t from, auto test) {
        for (size_t i = from; i < frames.size(); ++i)
            if (test(frames[i]))
                return i;
        return frames.size();
    };
    const size_t start = firstFrom(0, [](const Frame& f) { return f.flashing; });
    ASSERT_LT(start, frames.size());
    // The wait must be exceeded, not just reached, and is noticed at the next frame: at 16 ms a
    // frame that is frame 63, at 1008 ms.
    EXPECT_GT(frames[start].age, 1000u);
    EXPECT_LE(frames[start].age, 1000u + FrameMs) << "the first flash waits out flashPlayerTimer";

    const size_t end = firstFrom(start, [](const Frame& f) { return !f.flashing; });
    const uint32_t length = frames[end].age - frames[start].age;
    EXPECT_GT(length, 3266u);
    EXPECT_LE(length, 3267u + FrameMs);
    EXPECT_TRUE(frames[end + 1].flashing) << "the next flash starts on the following frame";

    // Pushing outlasts its flash and runs into the next one. The flash starts at 1008 ms and ends
    // at 4288, and pushes run from 2624 to about 5790. The second flash, begun at 4304, starts
    // pushing only at 5920, which leaves a short gap where pushEnd is found.
    const size_t pushStart = firstFrom(0, [](const Frame& f) { return f.pushed; });
    const size_t pushEnd = firstFrom(pushStart, [](const Frame& f) { return !f.pushed; });
    EXPECT_GT(frames[pushStart].age - frames[start].age, 1600u);
    EXPECT_LE(frames[pushStart].age - frames[start].age, 1600u + FrameMs);
    // Until about 1.5 s after the flash ended.
    EXPECT_NEAR(double(frames[pushEnd].age - frames[end].age), 1500.0, FrameMs);
    for (size_t i = 0; i < pushStart; ++i)
        EXPECT_FALSE(frames[i].pushed);

    // Each push is ten pixels from where the pointer was.
    ASSERT_GE(pointer.moves.size(), 2u);
    const glm::vec2 step = glm::vec2(pointer.moves[1] - pointer.moves[0]);
    // Positions are whole pixels, so each axis can be off by up to one, about 1.41 together; the
    // tolerance of 1.5 covers that.
    EXPECT_NEAR(glm::length(step), 10.0f, 1.5f);
}

TEST_F(FlashingEnemy, AFarHeroIsNeverFlashed)
{
    PutHero({6.1f, 0, 0});
    // 6.4 s is far beyond the first wait of a second, so only the distance holds the flash back.
    // Once the hero is at 6, a single frame is enough.
    Step(400);
    EXPECT_FALSE(flash->flashing);
    EXPECT_TRUE(pointer.moves.empty());
    PutHero({0, 0, 6});
    Step();
    EXPECT_TRUE(flash->flashing) << "exactly at the attack distance";
}

TEST_F(FlashingEnemy, EachFlashSoundsOnce1500msAfterItsAnimationStarts)
{
    PutHero({2, 0, 0});
    uint32_t flashShownAt = 0;
    std::vector<uint32_t> soundDelays;
    // 7.2 s has room for the sounds of the flashes that start near 1.0 s and 4.3 s; a third flash
    // would start near 7.6 s.
    for (int i = 0; i < 450; ++i)
    {
        Step();
        // The calls are read before the sounds, so a delay is counted from the latest flash
        // animation even if both change in one frame.
        const std::vector<std::string> calls = NewCalls(enemy);
        for (const std::string& call : calls)
            if (call == "set 0 Flash loop")
                flashShownAt = Age();
        for (const std::string& sound : NewSounds())
        {
            EXPECT_EQ(sound, "Flash");
            soundDelays.push_back(Age() - flashShownAt);
        }
    }
    ASSERT_EQ(soundDelays.size(), 2u) << "two flashes in 7 s";
    for (uint32_t delay : soundDelays)
    {
        EXPECT_GT(delay, 1500u);
        EXPECT_LE(delay, 1500u + FrameMs);
    }
}

TEST_F(FlashingEnemy, DriverShowsIdleFlashAndAHurtOfAtLeast400ms)
{
    PutHero({100, 0, 0});
    Step(30); // 480 ms: past the start-up hold
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Idle loop"});
    HitBy(enemy, "normal_bullet");
    // No step lies between the hit and this look: the contact itself switches the animation, not
    // the next update.
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Damage loop"});
    Step(25); // 400 ms
    EXPECT_TRUE(NewCalls(enemy).empty());
    // After 25 frames exactly 400 ms have passed and the hurt still shows; the 26th frame, at 416
    // ms, goes back to idle.
    Step();
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Idle loop"});
    PutHero({1, 0, 0});
    // The enemy is 896 ms old here, so the flash starts seven frames later, at 1008 ms, and is
    // still running when the 40 frames end.
    Step(40);
    EXPECT_EQ(NewCalls(enemy), std::vector<std::string>{"set 0 Flash loop"});
}

TEST_F(FlashingEnemy, DamageByTag)
{
    const struct
    {
        const char* tag;
        int lifeAfter;
        bool live;
        int jelly;
    } cases[] = {
        {"normal_bullet", 100, true, 0},
        {"sticky_bullet", 100, true, 1},
        {"powerful_bullet", 0, false, 0},
        {"kill", 0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        Engine::GameObject* target = Enemy("flashiBOI_comp");
        auto* targetLife = dynamic_cast<life_comp*>(target->FindComponent("life_comp"));
        auto* logic = dynamic_cast<flashiBOI_comp*>(target->FindComponent("flashiBOI_comp"));
        HitBy(target, c.tag);
        // A killed enemy is only queued for removal until the Step at the end of the loop, so its
        // life and jelly count can still be read.
        EXPECT_EQ(targetLife->life, c.lifeAfter);
        EXPECT_EQ(IsLive(target), c.live);
        EXPECT_EQ(logic->jellyCount, c.jelly);
        EXPECT_TRUE(hits.kinds.empty()) << "it never hurts the hero";
        Step();
    }
}

TEST_F(FlashingEnemy, JellyLengthensThePauseAndTimeShortensIt)
{
    for (int i = 0; i < 8; ++i)
        HitBy(enemy, "sticky_bullet");
    // Frames of 0 ms keep the timed shortening out. The count goes 8, 7, 6, 5 and each frame that
    // starts above five adds 100, so the pause goes from 1000 to 1300 in three frames and then
    // stays.
    Step(1, 0);
    EXPECT_EQ(flash->flashPlayerTimer, 1100);
    EXPECT_EQ(flash->jellyCount, 7);
    Step(40, 0);
    EXPECT_EQ(flash->flashPlayerTimer, 1300) << "only while more than five stick";
    EXPECT_EQ(flash->jellyCount, 5);

    // From 1300 it takes 27 frames to reach 4000. A count of 50 stays above five for all 40 frames
    // even when it loses one in each, so it is the limit that stops the growth.
    flash->jellyCount = 50;
    flash->maxJellyCounter = 100;
    Step(40, 0);
    EXPECT_EQ(flash->flashPlayerTimer, 4000) << "+100 a frame until no longer below 4000";

    std::vector<int> pauses;
    std::vector<int> counts;
    // One jelly is too few to lengthen the pause, so only the timed part shows: each 2001 ms takes
    // 500 off, down to 2000, and one off the count.
    flash->jellyCount = 1;
    for (int period = 0; period < 5; ++period)
    {
        FakeClock::Advance(2001);
        Step(1, 0);
        pauses.push_back(flash->flashPlayerTimer);
        counts.push_back(flash->jellyCount);
    }
    EXPECT_EQ(pauses, (std::vector<int>{3500, 3000, 2500, 2000, 2000}));
    EXPECT_EQ(counts, (std::vector<int>{0, -1, -1, -1, -1})) << "the count may reach -1";
}

TEST_F(FlashingEnemy, ALongerPauseOnlyDelaysFlashesWhileTheLevelIsYoung)
{
    flash->flashPlayerTimer = 4000;
    // A pause of 4000 would otherwise lose 500 once two seconds pass and let the flash through at
    // 3900 ms. With this limit at 4000 too, the flash waits until 4100.
    flash->minFlashTime = 4000;
    PutHero({1, 0, 0});
    FakeClock::Advance(3900);
    Step(1, 0);
    EXPECT_FALSE(flash->flashing);
    FakeClock::Advance(200);
    Step(1, 0);
    EXPECT_TRUE(flash->flashing);
}

TEST_F(FlashingEnemy, VolumeByHorizontalDistanceClampedWhenPlayed)
{
    StartAudio({"Flash"});
    PutHero({2, 0, 5});
    Step();
    // Only x counts: the hero is 2 away on x and 5 on z, and the volume is 2. It is stored
    // unclamped, and the limit of 1 shows only on the voice played below.
    EXPECT_FLOAT_EQ(driver->volume, 2.0f);
    PutHero({60, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(driver->volume, 2.0f) << "out of hearing keeps the last value";
    PutHero({2, 0, 0});
    // The wait ends on the very frame the sound is requested, so the last used voice is the
    // flash's.
    StepUntil([&] { return !NewSounds().empty(); }, 400);
    ASSERT_FALSE(NewAudioManager::usedVoices.empty());
    EXPECT_FLOAT_EQ(NewAudioManager::usedVoices.back()->volume, 1.0f);
}

TEST_F(FlashingEnemy, SettingsSurviveTheirFileSection)
{
    // Each field gets its own number from 1 to 12, so a setting that is lost or swapped with
    // another shows up. The array read back has to keep the same order.
    int value = 1;
    int* fields[] = {&flash->Attackdistance,      &flash->flashPlayerTimer, &flash->increaseSpawnTime,
                     &flash->jellyEffectCount,    &flash->jellyMaxTime,     &flash->jellyReduceCounter,
                     &flash->maxFlashTime,        &flash->maxJellyCounter,  &flash->minFlashTime,
                     &flash->normal_bulletDamage, &flash->powerful_bulletDamage, &flash->reduceSpawnTime};
    for (int* field : fields)
        *field = value++;
    Json::Value sections;
    flash->WriteJson(sections);
    ASSERT_EQ(sections["flashiBOI_comp"].size(), 12u);
    flashiBOI_comp copy;
    Engine::JsonCursor it(sections["flashiBOI_comp"]);
    copy.ReadJson(it);
    const int read[] = {copy.Attackdistance,      copy.flashPlayerTimer,      copy.increaseSpawnTime,
                        copy.jellyEffectCount,    copy.jellyMaxTime,          copy.jellyReduceCounter,
                        copy.maxFlashTime,        copy.maxJellyCounter,       copy.minFlashTime,
                        copy.normal_bulletDamage, copy.powerful_bulletDamage, copy.reduceSpawnTime};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(read[i], i + 1);
}
