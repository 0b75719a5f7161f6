// Checkpoints: the flag waits on its first frame until the hero touches it, and the
// hero then comes back to life at the last new checkpoint it touched.
#include "WorldFixture.h"

#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/World/checkpoint_logic_comp.h"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace
{
    // A six-frame flag sheet, and checkpoints drawn with it.
    class CheckpointLevel : public WorldFixture
    {
    protected:
        // Registers the sheet before any checkpoint exists, because SetAnimation finds it by name
        // in the loader's list.
        void SetUp() override
        {
            WorldFixture::SetUp();
            auto record = std::make_unique<AnimationData>();
            record->name = "FlagSheet";
            record->firstFrame = 1;
            record->lastFrame = 6;
            record->columns = 6;
            record->rows = 1;
            // The plain pointer is taken before the move, which leaves record empty. TearDown
            // needs it to find the entry again.
            flag = record.get();
            Engine::TextureLoader::animations.push_back(std::move(record));
        }
        void TearDown() override
        {
            // The base goes first, so the sheet is still registered while the level is taken down.
            WorldFixture::TearDown();
            auto& list = Engine::TextureLoader::animations;
            // The list is static and outlives the test. Matching by address drops just this
            // record, even if another one has the same name.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == flag; }),
                       list.end());
        }

        Engine::GameObject* Checkpoint(const std::string& name, glm::vec2 at)
        {
            Engine::GameObject* object = Area(name, "checkpoint", at, {2, 4});
            // The sheet goes on before the logic is added, so the component finds an animation and
            // can set its delay at once.
            Find<Engine::Sprite>(object, "Sprite")->SetAnimation("FlagSheet");
            object->AddComponent("checkpoint_logic_comp");
            return object;
        }

        static Engine::Animation* FlagOf(Engine::GameObject* checkpoint)
        {
            // Stays owned by the sprite, which has to exist: the lookup is not checked.
            return Find<Engine::Sprite>(checkpoint, "Sprite")->animation.get();
        }

        Engine::GameObject* LivingHero(glm::vec2 at)
        {
            Engine::GameObject* hero = Player(at);
            hero->AddComponent("player_life_system_comp");
            life = Find<player_life_system_comp>(hero, "player_life_system_comp");
            return hero;
        }

        AnimationData* flag = nullptr;
        // Null until LivingHero runs; a second call would point it at the newer hero.
        player_life_system_comp* life = nullptr;
    };
}

TEST_F(CheckpointLevel, FlagWaitsOnItsFirstFrameUntilTouchedThenPlaysOnce)
{
    Engine::GameObject* hero = LivingHero({0, 0});
    Engine::GameObject* checkpoint = Checkpoint("Checkpoint1", {20, 3});
    Engine::Animation* animation = FlagOf(checkpoint);
    EXPECT_FLOAT_EQ(animation->delay, checkpoint_logic_comp::FrameDelay);
    // 120 updates are 1.92 s, time for 32 frames of 0.06 s, so a flag that was not held would have
    // moved on.
    Step(120);
    EXPECT_EQ(animation->frame, 1);
    EXPECT_EQ(animation->column, 1);

    Collide(hero, checkpoint);
    EXPECT_FALSE(animation->paused);
    // 0.06 s a frame in 0.016 s steps: a new frame every 4 updates; it ends on frame 6.
    Step(4);
    EXPECT_EQ(animation->frame, 2);
    // Four more frames need only 16 updates; the surplus shows that the flag stops at the end and
    // does not loop.
    Step(100);
    EXPECT_EQ(animation->frame, 6);
    EXPECT_TRUE(animation->finished);
}

TEST_F(CheckpointLevel, HeroComesBackAtTheLastNewCheckpointTouched)
{
    Engine::GameObject* hero = LivingHero({0, 0});
    hero->transform->localPosition.z = 0.25f;
    // Called again because the depth was changed after the component was added. Checkpoints supply
    // x and y only, so each expected respawn keeps this 0.25.
    life->Initialize(); // the start point, with its depth
    Engine::GameObject* first = Checkpoint("Checkpoint1", {20, 3});
    Engine::GameObject* second = Checkpoint("Checkpoint2", {60, 7});

    // The rows are one sequence on the same hero: the third means something only after the first
    // two.
    struct Case
    {
        Engine::GameObject* touched;
        glm::vec3 respawn;
    } cases[] = {
        {first, {20, 3, 0.25f}},
        {second, {60, 7, 0.25f}},
        {first, {60, 7, 0.25f}}, // an older checkpoint does not move it back
    };
    for (const Case& c : cases)
    {
        Collide(hero, c.touched);
        EXPECT_EQ(life->respawnPosition, c.respawn) << c.touched->name;
    }

    // Dying in water: back at the second checkpoint once the death has played out.
    Engine::GameObject* water = Area("Water", "kill", {90, -5}, {10, 2});
    // The hero dies far from both checkpoints, so the final position cannot be mistaken for the
    // place of death.
    hero->transform->localPosition = glm::vec3(90, -5, 0.25f);
    Collide(hero, water);
    Step(player_life_system_comp::DeathFrames + 2);
    EXPECT_EQ(hero->transform->localPosition, glm::vec3(60, 7, 0.25f));
}

TEST_F(CheckpointLevel, ACheckpointWithoutASheetOrASpriteIsLeftAlone)
{
    Engine::GameObject* plain = Area("Plain", "checkpoint", {0, 0}, {2, 2});
    plain->AddComponent("checkpoint_logic_comp");
    auto* logic = Find<checkpoint_logic_comp>(plain, "checkpoint_logic_comp");
    EXPECT_FALSE(logic->activated);
    EXPECT_EQ(Find<Engine::Sprite>(plain, "Sprite")->animation, nullptr);

    Engine::GameObject* bare = Area("Bare", "checkpoint", {0, 0}, {2, 2});
    // Removed before the logic is added, so the component starts without a sprite.
    bare->RemoveComponent("Sprite");
    bare->AddComponent("checkpoint_logic_comp");
    EXPECT_EQ(Find<checkpoint_logic_comp>(bare, "checkpoint_logic_comp")->sprite, nullptr);
    // Nothing is checked afterwards: the updates only have to get through with no sprite or
    // animation to use.
    Step(5);
}

TEST(CheckpointFile, TheSectionIsTheIntegerZero)
{
    checkpoint_logic_comp checkpoint;
    Json::Value sections;
    checkpoint.WriteJson(sections);
    // Indexing a missing key yields a null value, which is not an int, so an unwritten section
    // stops the test here.
    ASSERT_TRUE(sections["checkpoint_logic_comp"].isInt());
    EXPECT_EQ(sections["checkpoint_logic_comp"].asInt(), 0);
}
