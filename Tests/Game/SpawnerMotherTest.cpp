// The spawning mother: when she gives birth, to what, how jelly stretches her birth
// interval, her hurt and death, her contact damage, her file section and her looks.
#include "SpawnerFixture.h"

#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/mother_termita_actions.h"

#include <json/json.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
    // These tests place the hero, move a fake clock on in frames of 16 ms, and read what the
    // mother did from her child count, state, birth interval and life. A birth needs three things
    // at once: the hero in range on x, the interval passed, and room for another child. Expected
    // times are therefore the first multiple of 16 past a limit, such as 3008 for 3000. Tests that
    // want no births put the hero 80 units away, and the looks tests switch her logic off and set
    // her state by hand. The save tests write real level files to the temporary folder and read
    // them back.
    class SpawningMother : public SpawnerFixture
    {
    };
}

TEST_F(SpawningMother, GivesBirthOnlyWithTheHeroWithinTwentyUnitsOnXTheIntervalPassedAndRoomForAChild)
{
    struct Case
    {
        float heroX;
        uint32_t waitMs;
        int living;
        bool born;
    };
    // The two sides of the interval are 187 frames (2992 ms) and 188 frames (3008 ms). Each
    // refused case misses just one condition, so a failure points at the rule that broke.
    const Case cases[] = {
        {19.9f, 3008, 0, true},
        {-19.9f, 3008, 0, true},
        {20.0f, 3008, 0, false}, // the range ends short of 20
        {10.0f, 2992, 0, false}, // the interval must be passed
        {10.0f, 3008, 7, true},  // at most `maxChilds` living: room for an eighth
        {10.0f, 3008, 8, false},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject* object = Mother();
        enemy1_comp* mother = MotherOf(object);
        // The count is set directly; no such children exist in the world.
        mother->childCount = c.living;
        PutHero(glm::vec3(c.heroX, 40.0f, 0.0f)); // only x counts
        // The clock jumps to one frame short of the wait and the Step adds the last 16 ms, so she
        // runs a single frame at exactly `waitMs`. Stepping all the way would let her act on the
        // frames before it.
        FakeClock::Advance(c.waitMs - FrameMs);
        Step();
        EXPECT_EQ(mother->childCount, c.living + (c.born ? 1 : 0))
            << "hero x " << c.heroX << ", " << c.waitMs << " ms, " << c.living << " living";
        // The old mother has to go before the next case, or she would go on running beside the new
        // one.
        GameStateManager::DestroyObject(object);
        Step();
    }
}

TEST_F(SpawningMother, BirthsFollowEveryIntervalWithNumberedNames)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(10.0f, 0.0f, 0.0f));
    const uint32_t start = FakeClock::Now();
    // The third time shows where the interval is counted from. Multiples of 3000 from the start
    // would put that birth at 9008, the first frame past 9000; counting from the birth at 6016
    // gives 9024.
    std::vector<uint32_t> births;
    for (int frame = 0; frame < 625; ++frame) // ten seconds
    {
        const int before = mother->childCount;
        Step();
        if (mother->childCount > before)
            births.push_back(FakeClock::Now() - start);
    }
    // On the first frame past each 3000 ms, counted from the last birth.
    EXPECT_EQ(births, (std::vector<uint32_t>{3008, 6016, 9024}));
    const std::vector<Engine::GameObject*> children = Children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->name, "enemy1_child 1");
    EXPECT_EQ(children[1]->name, "enemy1_child 2");
    EXPECT_EQ(children[2]->name, "enemy1_child 3");
}

TEST_F(SpawningMother, ABirthMakesAFallingSkeletonChildOnTopOfHerBox)
{
    Engine::GameObject* object = Mother(glm::vec3(3.0f, -2.0f, 0.5f));
    enemy1_comp* mother = MotherOf(object);
    // Called directly and with no frame after it, so the checks see the child exactly as it was
    // made.
    mother->SpawnChild();

    ASSERT_EQ(Children().size(), 1u);
    Engine::GameObject* child = Children()[0];
    EXPECT_EQ(mother->childCount, 1);
    EXPECT_EQ(child->tag, "enemy");
    // Her box is 3 high and she stands at y = -2, so the child appears at y = 1, with x and z
    // unchanged.
    EXPECT_EQ(child->transform->localPosition, glm::vec3(3.0f, 1.0f, 0.5f)) << "raised by her box's height";

    auto* body = child->GetComponent<Engine::physics::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->state, Engine::physics::Dynamic);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.02f);
    // The jump belongs to the child's first frame, so right after birth it is still at rest.
    EXPECT_EQ(body->velocity, glm::vec3(0.0f));
    // Five times normal gravity, about -49 units per second squared, which keeps the leap short.
    EXPECT_NEAR(body->acceleration.y, 5.0f * -9.81f, 1e-4f);
    EXPECT_FLOAT_EQ(body->linearDamping, 0.99f);
    EXPECT_FLOAT_EQ(body->angularDamping, 0.8f);

    EXPECT_EQ(child->FindComponent("Sprite"), nullptr);
    auto* skeleton = dynamic_cast<Engine::SkeletonRenderable*>(child->FindComponent("SkeletonRenderable"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->atlasFile, enemy1_comp::ChildAtlas);
    EXPECT_EQ(skeleton->skelFile, enemy1_comp::ChildSkeleton);
    EXPECT_TRUE(skeleton->IsLoaded()) << "the shipped child skeleton";
    EXPECT_NE(child->FindComponent("BoxCollider"), nullptr);
    EXPECT_NE(child->FindComponent("check_termita_actions"), nullptr);
    ASSERT_NE(LifeOf(child), nullptr);
    // This link leads from the child's life back to her, whose count has to drop when the child
    // dies.
    EXPECT_EQ(LifeOf(child)->mother, object);
    // A child goes at the moment of its death, unlike the mother, who stays to play hers.
    EXPECT_TRUE(LifeOf(child)->destroyOnDeath);

    // The number in the name grows with each birth, even with no frame in between, so the two
    // names differ.
    mother->SpawnChild();
    EXPECT_EQ(Children()[1]->name, "enemy1_child 2");
}

TEST_F(SpawningMother, WithoutABoxShePutsTheChildWhereSheStands)
{
    // With no box there is no height to add, and the child takes her position as it is.
    Engine::GameObject* object = Mother(glm::vec3(-4.0f, 2.0f, 0.0f), false);
    MotherOf(object)->SpawnChild();
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Children()[0]->transform->localPosition, glm::vec3(-4.0f, 2.0f, 0.0f));
}

TEST_F(SpawningMother, HerBirthClockRunsWhileTheHeroIsAwaySoABirthFollowsHisReturnAtOnce)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f));
    // 400 frames are 6400 ms, more than two whole intervals. On his return the next frame still
    // gives one child, not one for each interval missed.
    Step(400);
    EXPECT_EQ(mother->childCount, 0);
    PutHero(glm::vec3(5.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(mother->childCount, 1);
}

TEST_F(SpawningMother, JellyStretchesTheIntervalToItsMaximumAndItShrinksBackAsTheJellyWearsOff)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f)); // no births in the way
    Step();
    // Six, because the interval is stretched only while she has more than five jellies.
    for (int i = 0; i < 6; ++i)
        HitBy(object, "sticky_bullet");
    Step();
    EXPECT_FLOAT_EQ(mother->spawnTime, 3250.0f) << "more than five jellies: 250 a frame";
    // Twenty more steps of 250 would take 3250 to 8250. The limit of 6000 is reached after twelve
    // frames in all, and the rest must change nothing.
    Step(20);
    EXPECT_FLOAT_EQ(mother->spawnTime, 6000.0f) << "not past the maximum";

    // Then one jelly and 500 ms of interval go every jelly period (2000 ms).
    std::vector<std::pair<int, float>> wearing;
    // 1000 frames are 16000 ms. The six jellies are gone after about 12100, so the last seconds
    // also check that the interval does not sink below 3000.
    for (int frame = 0; frame < 1000; ++frame)
    {
        const int before = mother->jellyCount;
        Step();
        if (mother->jellyCount != before)
            wearing.push_back({mother->jellyCount, mother->spawnTime});
    }
    // At five jellies the stretching stops, so each loss brings the interval down for good: 6000
    // less six times 500 is the 3000 she started from.
    const std::vector<std::pair<int, float>> expected = {{5, 5500.0f}, {4, 5000.0f}, {3, 4500.0f},
                                                         {2, 4000.0f}, {1, 3500.0f}, {0, 3000.0f}};
    EXPECT_EQ(wearing, expected);
    EXPECT_FLOAT_EQ(mother->spawnTime, 3000.0f) << "without jelly nothing changes";
}

TEST_F(SpawningMother, JellyAboveTenWearsOffOneAFrame)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f));
    // Three more than ten, so the quick loss takes several frames and its end can be seen.
    for (int i = 0; i < 13; ++i)
        HitBy(object, "sticky_bullet");
    Step();
    EXPECT_EQ(mother->jellyCount, 12);
    // Two of the five frames bring 12 down to 10 and the other three leave it there. From ten on a
    // jelly goes only with the jelly period, and 80 ms is far short of that.
    Step(5);
    EXPECT_EQ(mother->jellyCount, 10);
}

TEST_F(SpawningMother, AFullMotherTakesTheBirthPoseAgainAndAgainWithoutGivingBirth)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    // One more than the rule allows: she may give birth with `maxChilds` living, but not with
    // more.
    mother->childCount = mother->maxChilds + 1;
    PutHero(glm::vec3(5.0f, 0.0f, 0.0f));
    int poses = 0;
    int previous = mother->state;
    for (int frame = 0; frame < 600; ++frame)
    {
        Step();
        // Only the change into the pose counts, not each frame spent in it.
        if (mother->state == enemy1_comp::GivingBirth && previous != enemy1_comp::GivingBirth)
            ++poses;
        previous = mother->state;
    }
    EXPECT_GE(poses, 2) << "her birth clock is not restarted, so the pose comes back";
    EXPECT_EQ(mother->childCount, mother->maxChilds + 1) << "no birth";
    EXPECT_TRUE(Children().empty());

    // A child dies: the next birth is due already.
    mother->ChildDied();
    Step();
    EXPECT_EQ(mother->state, enemy1_comp::GivingBirth);
    EXPECT_EQ(mother->childCount, mother->maxChilds + 1);
    EXPECT_EQ(Children().size(), 1u);
}

TEST_F(SpawningMother, ANormalBulletHurtsHerForFortyOneFramesAndRestartsHerBirthClock)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(5.0f, 0.0f, 0.0f));
    Step(150); // 2400 ms: a birth would be due in 600 ms
    // A bullet of its own rather than HitBy(), because the test has to see afterwards that it was
    // removed.
    Engine::GameObject* bullet = Thing("normal_bullet7", "normal_bullet");
    Collide(bullet, object);
    EXPECT_EQ(LifeOf(object)->life, 100 - 5);
    EXPECT_FALSE(IsLive(bullet)) << "she takes the bullet out";
    EXPECT_EQ(mother->state, enemy1_comp::Hurt);

    int hurtFrames = 0;
    // The limit of 100 keeps a mother who never recovers from hanging the test.
    while (mother->state == enemy1_comp::Hurt && hurtFrames < 100)
    {
        Step();
        ++hurtFrames;
    }
    // The loop also counts the frame on which she leaves the state, hence 42 for 41 frames of
    // hurt.
    EXPECT_EQ(hurtFrames, 42) << "41 frames hurt, idle on the 42nd";
    const uint32_t healed = FakeClock::Now();
    StepUntil([&] { return mother->childCount == 1; });
    // Had the hurt only paused her clock, the birth would come about 600 ms after it.
    EXPECT_EQ(FakeClock::Now() - healed, 3008u) << "a whole interval after the hurt";
}

TEST_F(SpawningMother, PowerfulShotsKillHerSheLiesDeadDeafToHitsThenLeaves)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f));
    // Each shot takes 25, so three leave 25 of her 100 and the fourth brings her to zero.
    for (int i = 0; i < 3; ++i)
        HitBy(object, "powerful_bullet");
    EXPECT_EQ(LifeOf(object)->life, 25);
    EXPECT_FALSE(LifeOf(object)->dead);
    HitBy(object, "powerful_bullet");
    EXPECT_TRUE(LifeOf(object)->dead);
    EXPECT_TRUE(IsLive(object)) << "she plays her death first";

    // The hit itself sets `dead`; her state follows on the next frame.
    Step();
    EXPECT_EQ(mother->state, enemy1_comp::Dead);
    Engine::GameObject* bullet = Thing("normal_bullet1", "normal_bullet");
    Collide(bullet, object);
    // The hero's touch is tried too: a dead mother must not hurt him, so no hit may be caught
    // below.
    Collide(hero, object);
    EXPECT_TRUE(IsLive(bullet)) << "hits are ignored while dead";
    EXPECT_EQ(LifeOf(object)->life, 0);
    EXPECT_TRUE(caught.hits.empty());

    // Together with the single Step above this makes 111 frames of death, and the next frame
    // removes her.
    Step(110);
    EXPECT_TRUE(IsLive(object)) << "111 frames of death";
    Step();
    EXPECT_FALSE(IsLive(object));
}

TEST_F(SpawningMother, TouchingHerHurtsTheHeroAtMostEvery250Ms)
{
    Engine::GameObject* object = Mother();
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f));
    // 320 ms pass before the first touch, so it counts even if the 250 ms limit runs from her
    // creation.
    Step(20);
    std::vector<uint32_t> at;
    const uint32_t start = FakeClock::Now();
    // The touches come every 16 ms from 0 to 624. Those at 0, 256 and 512 hurt; the next one would
    // be due at 768, after the loop has ended.
    for (int frame = 0; frame < 40; ++frame)
    {
        Collide(hero, object);
        Step();
    }
    ASSERT_EQ(caught.hits.size(), 3u);
    for (const CaughtHit& hit : caught.hits)
    {
        EXPECT_EQ(hit.kind, EnemiesvsPlayer::Enemy1);
        // Her touch gives no direction, unlike a child's blast, which points from the child to the
        // hero.
        EXPECT_EQ(hit.direction, glm::vec3(0.0f));
    }
    // Touching all the time: on the first touch, then on the first touch past 250 ms.
    EXPECT_EQ(caught.hits[0].at - start, 0u);
    EXPECT_EQ(caught.hits[1].at - caught.hits[0].at, 256u);
    EXPECT_EQ(caught.hits[2].at - caught.hits[1].at, 256u);
}

TEST_F(SpawningMother, SectionIsReadByPositionAndWrittenWithTheSameKeys)
{
    // The names are in alphabetical order because jsoncpp keeps an object's members sorted by key,
    // and the section is read by position. A field renamed or added in a place that changes this
    // order shifts the values of those after it.
    const char* const keys[] = {"increaseSpawnTime",    "jellyEffectCount", "jellyMaxTime", "jellyReduceCounter",
                                "jellyReduceSpawnTime", "maxChilds",        "maxJellyCounter", "maxSpawnTime",
                                "minSpawnTime",         "normal_bulletDamage", "powerful_bulletDamage"};
    Json::Value section;
    int value = 1;
    // Each key gets a different value, 1 to 11, so two fields read in the wrong order show up.
    for (const char* key : keys)
        section[key] = value++;
    // Mother() would add the component with its defaults, so the object is built here and the
    // component comes from the section.
    Engine::GameObject* object = Thing("mother", "enemy");
    Engine::JsonCursor members(section);
    object->AddComponentSerialized("enemy1_comp", members);
    enemy1_comp* mother = MotherOf(object);
    ASSERT_NE(mother, nullptr);
    // This list has to keep the order of `keys`, since both are compared by index.
    const int read[] = {mother->increaseSpawnTime,    mother->jellyEffectCount, mother->jellyMaxTime,
                        mother->jellyReduceCounter,   mother->jellyReduceSpawnTime, mother->maxChilds,
                        mother->maxJellyCounter,      mother->maxSpawnTime,     mother->minSpawnTime,
                        mother->normal_bulletDamage,  mother->powerful_bulletDamage};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(read[i], i + 1) << keys[i];

    Json::Value written;
    mother->WriteJson(written);
    // Comparing whole sections also catches a key that is missing or one too many.
    EXPECT_EQ(written["enemy1_comp"], section);
}

TEST_F(SpawningMother, ALevelSaveWritesTheMotherButNoneOfHerChildren)
{
    Engine::GameObject* object = Mother(glm::vec3(1.0f, 2.0f, 0.0f));
    MotherOf(object)->SpawnChild();
    MotherOf(object)->SpawnChild();
    ASSERT_EQ(Children().size(), 2u);

    // The process id in the name keeps test runs at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plim_spawner_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (int save = 0; save < 2; ++save) // the second save sees the marks of the first cleared
    {
        const std::string file = (folder / ("level" + std::to_string(save) + ".json")).string();
        ASSERT_TRUE(GameStateManager::SaveLevel(file));
        Json::Value saved;
        std::ifstream(file) >> saved;
        EXPECT_TRUE(saved.isMember("mother")) << "save " << save;
        EXPECT_TRUE(saved["mother"]["ZComponents"].isMember("enemy1_comp"));
        // A name counts as a child's only if it starts with the prefix, the same rule Children()
        // uses.
        for (const std::string& name : saved.getMemberNames())
            EXPECT_EQ(name.rfind(enemy1_comp::ChildNamePrefix, 0), std::string::npos) << name << " was saved";
        EXPECT_TRUE(saved.isMember("player")) << "everything else is still saved";
    }
    for (Engine::GameObject* child : Children())
        EXPECT_FALSE(child->written);
    EXPECT_EQ(Children().size(), 2u);
    std::filesystem::remove_all(folder);
}

TEST_F(SpawningMother, ChildrenOutlivingTheirMotherAreStillNotSaved)
{
    Engine::GameObject* object = Mother(glm::vec3(1.0f, 2.0f, 0.0f));
    MotherOf(object)->SpawnChild();
    GameStateManager::DestroyObject(object);
    // Removes the mother without running a frame, so the child is left without her and has not
    // acted yet.
    GameStateManager::ShutdownPendingObjects();
    ASSERT_EQ(Children().size(), 1u);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("plim_orphan_save_" + std::to_string(::getpid()) + ".json");
    // Nothing of the mother is left to point out her children, so keeping them out of the file
    // cannot depend on her being there.
    ASSERT_TRUE(GameStateManager::SaveLevel(file.string()));
    Json::Value saved;
    std::ifstream(file) >> saved;
    for (const std::string& name : saved.getMemberNames())
        EXPECT_EQ(name.rfind(enemy1_comp::ChildNamePrefix, 0), std::string::npos) << name << " was saved";
    std::filesystem::remove(file);
}

// Her looks.

TEST_F(SpawningMother, EachStateStartsItsAnimationAndSoundOnceOnTrackZero)
{
    Engine::GameObject* object = Mother();
    enemy1_comp* mother = MotherOf(object);
    PutHero(glm::vec3(80.0f, 0.0f, 0.0f));
    // The first idle animation is played when she is made, so these are the calls from before any
    // frame.
    EXPECT_EQ(NewCalls(object), (std::vector<std::string>{"play Idle"}));
    Step(5);
    EXPECT_TRUE(NewCalls(object).empty()) << "she starts idle";
    EXPECT_TRUE(NewSounds().empty());

    struct Case
    {
        int state;
        const char* call;
        const char* sound;
    };
    // The order matters: an animation starts on a change of state, so Idle has to follow another
    // state, and Dead comes last because the check after the loop expects it to remain.
    const Case cases[] = {
        {enemy1_comp::Hurt, "set 0 Damage", "TermitaHit"},
        {enemy1_comp::GivingBirth, "set 0 GivingBirth", "TermitaSpawn"},
        {enemy1_comp::Idle, "set 0 Idle loop", "AmbrosiaIdle"},
        {enemy1_comp::Dead, "set 0 Dead", "TermitaDie"},
    };
    auto* looks = dynamic_cast<mother_termita_actions*>(object->FindComponent("mother_termita_actions"));
    ASSERT_NE(looks, nullptr);
    // The driver on its own, so that the mother's rules do not move the state.
    mother->SetActive(false);
    for (const Case& c : cases)
    {
        mother->state = c.state;
        // Three frames for one expected call and one sound: a state that stays the same must not
        // start them again.
        Step(3);
        EXPECT_EQ(NewCalls(object), (std::vector<std::string>{c.call})) << "state " << c.state;
        EXPECT_EQ(NewSounds(), (std::vector<std::string>{c.sound})) << "state " << c.state;
    }
    mother->state = 7; // not a state: the last one stays
    Step();
    EXPECT_TRUE(NewCalls(object).empty());
    EXPECT_EQ(looks->animationState, enemy1_comp::Dead);
}

TEST_F(SpawningMother, HerVoiceIsLouderTheNearerTheHeroAndKeepsItsLastLevelBeyond45Units)
{
    Engine::GameObject* object = Mother();
    auto* looks = dynamic_cast<mother_termita_actions*>(object->FindComponent("mother_termita_actions"));
    MotherOf(object)->SetActive(false);
    struct Case
    {
        float heroX;
        float volume;
    };
    // The level is 4 divided by the distance on x: 4 / 10 is 0.4 and 4 / 40 is 0.1, on either
    // side. The 60 has to follow the 40, because it checks that 0.1 is kept where the division
    // would give 0.067. At 2 units the field holds 2.0, so it is not limited to 1.
    const Case cases[] = {{10.0f, 0.4f}, {-40.0f, 0.1f}, {60.0f, 0.1f}, {2.0f, 2.0f}};
    for (const Case& c : cases)
    {
        PutHero(glm::vec3(c.heroX, 0.0f, 0.0f));
        Step();
        EXPECT_NEAR(looks->volume, c.volume, 1e-5f) << "hero x " << c.heroX;
    }
}
