// Lore pictures: shown once on the hero's first touch, fading through the columns of
// their sheet while they follow the hero along x, then gone.
#include "WorldFixture.h"

#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Game/World/lore_comp.h"

#include <json/json.h>

#include <algorithm>
#include <memory>

namespace
{
    // A three-picture sheet "LoreSheet" (texture and record of one name), a hero
    // and a lore object drawn with the sheet's texture.
    class LoreLevel : public WorldFixture
    {
    protected:
        void SetUp() override
        {
            WorldFixture::SetUp();
            auto texture = std::make_unique<Engine::Texture>();
            texture->name = "LoreSheet";
            texture->width = 300;
            texture->height = 100;
            // The address is taken before the move, because the loader's list owns the texture
            // afterwards. Moving a unique_ptr does not move the object, so the pointer stays good
            // until TearDown erases the entry. The record below is handled the same way.
            sheetTexture = texture.get();
            Engine::TextureLoader::textures.push_back(std::move(texture));
            auto record = std::make_unique<AnimationData>();
            record->name = "LoreSheet";
            record->firstFrame = 1;
            record->lastFrame = 3;
            record->columns = 3;
            record->rows = 1;
            sheet = record.get();
            Engine::TextureLoader::animations.push_back(std::move(record));
            hero = Player({0, 0});
        }
        // The loader's lists are shared by all tests, so the two entries added here are taken out
        // again, matched by address rather than by name. Sprites point at the texture without
        // owning it, which is why the world is torn down first.
        void TearDown() override
        {
            WorldFixture::TearDown();
            auto& records = Engine::TextureLoader::animations;
            records.erase(std::remove_if(records.begin(), records.end(), [&](const auto& r) { return r.get() == sheet; }),
                          records.end());
            auto& textures = Engine::TextureLoader::textures;
            textures.erase(std::remove_if(textures.begin(), textures.end(),
                                          [&](const auto& t) { return t.get() == sheetTexture; }),
                           textures.end());
        }

        // As a level file gives it: a sprite, then the pictures' settings.
        lore_comp* Lore(int pictures, glm::vec2 at = {10, 5})
        {
            loreObject = Area("Lore", "lore", at, {6, 6});
            sprite = Find<Engine::Sprite>(loreObject, "Sprite");
            sprite->texture = sheetTexture;
            loreObject->AddComponent("lore_comp");
            auto* lore = Find<lore_comp>(loreObject, "lore_comp");
            // Set after the component is added, so the count has to be picked up later. The tests
            // run a Step before they look at the sprite's animation.
            lore->number_of_imgs = pictures;
            return lore;
        }

        // One record per frame while the pictures run.
        struct Frame
        {
            float alpha;
            // Stays 0 while the sprite has no animation, as with a single picture.
            int column;
            float x, y;
            float heroX;
        };
        // Moves the hero 0.1 along x before each update, so a picture that follows has something
        // to follow. The frame in which the object disappears is not recorded, so the size is the
        // number of frames it survived. If it never goes, maxFrames entries come back, and callers
        // check IsLive for that.
        std::vector<Frame> RunUntilGone(int maxFrames)
        {
            std::vector<Frame> frames;
            for (int i = 0; i < maxFrames; ++i)
            {
                hero->transform->localPosition.x += 0.1f;
                Step();
                if (!GameStateManager::IsLive(loreObject))
                    break; // and its components are freed
                const glm::vec3 at = loreObject->transform->localPosition;
                frames.push_back({sprite->color->a, sprite->animation ? sprite->animation->column : 0, at.x, at.y,
                                  hero->transform->localPosition.x});
            }
            return frames;
        }

        Engine::Texture* sheetTexture = nullptr;
        AnimationData* sheet = nullptr;
        Engine::GameObject* hero = nullptr;
        Engine::GameObject* loreObject = nullptr;
        Engine::Sprite* sprite = nullptr;
    };
}

TEST_F(LoreLevel, ThreePicturesFadeInTurnAtTheSheetsNextColumnsThenTheObjectIsGone)
{
    Lore(3);
    Step();
    ASSERT_NE(sprite->animation, nullptr) << "the sheet named like the texture";
    EXPECT_TRUE(sprite->animation->paused);
    EXPECT_FLOAT_EQ(sprite->color->a, 0.0f) << "hidden until the hero comes";
    // Waiting alone must not start anything; the object stays invisible until the touch.
    Step(30);
    EXPECT_FLOAT_EQ(sprite->color->a, 0.0f);

    // The hero stands at height 2 and the picture at 5, so copying the hero's y as well as its x
    // would be noticed in the loop below.
    hero->transform->localPosition = glm::vec3(8, 2, 0);
    Collide(hero, loreObject);
    const std::vector<Frame> frames = RunUntilGone(2000);
    ASSERT_FALSE(GameStateManager::IsLive(loreObject)) << "gone after the third picture";

    // Split the run into pictures by column; each rises by 0.008 a frame, then fades.
    int column = 1;
    float peak = 0.0f;
    std::vector<float> peaks;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const Frame& f = frames[i];
        // A new column closes the picture before it: its peak is stored and the search starts
        // over. Columns must go up by exactly one, so a skipped or repeated picture fails here.
        if (f.column != column)
        {
            EXPECT_EQ(f.column, column + 1) << "frame " << i;
            peaks.push_back(peak);
            column = f.column;
            peak = 0.0f;
        }
        peak = std::max(peak, f.alpha);
        EXPECT_FLOAT_EQ(f.x, f.heroX) << "follows the hero, frame " << i;
        EXPECT_FLOAT_EQ(f.y, 5.0f) << "stays at its height, frame " << i;
    }
    // The last picture has no later column to close it, so its peak is added by hand, making
    // three.
    peaks.push_back(peak);
    ASSERT_EQ(peaks.size(), 3u);
    // 125 frames at 0.008 each add up to 1.0.
    for (float p : peaks)
        EXPECT_NEAR(p, 1.0f, 0.01f) << "2 s of fading in nearly reaches full";
    EXPECT_NEAR(frames[0].alpha, 0.008f, 1e-6f);
    EXPECT_NEAR(frames[1].alpha, 0.016f, 1e-6f);

    // 2 s a picture (125 frames of 16 ms, fade-out from the 126th); the middle
    // pictures fade out at twice the step, the last at the fade-in step.
    const auto firstOfColumn = [&](int c) {
        // Index of the first frame that shows column c, or the number of frames if none does.
        return int(std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.column == c; }) -
                   frames.begin());
    };
    const int first = firstOfColumn(2) - firstOfColumn(1);
    const int last = int(frames.size()) - firstOfColumn(3);
    // A picture rises for about 126 frames to nearly 1. Falling at 0.016 a frame takes about 63
    // more, 189 in all, and the last one, falling at 0.008, takes 126 more, 252 in all. The
    // tolerance of 3 covers the frames at the turns.
    EXPECT_NEAR(first, 126 + 63, 3);
    EXPECT_NEAR(last, 126 + 126, 3);
}

TEST_F(LoreLevel, ASinglePictureKeepsItsSpriteAsLoaded)
{
    Lore(1);
    Step();
    EXPECT_EQ(sprite->animation, nullptr);
    EXPECT_EQ(sprite->texture, sheetTexture);
    Collide(hero, loreObject);
    const std::vector<Frame> frames = RunUntilGone(1000);
    EXPECT_FALSE(GameStateManager::IsLive(loreObject));
    // The only picture is also the last one, so it fades out at the slow step and runs about 252
    // frames.
    EXPECT_NEAR(int(frames.size()), 126 + 126, 3);
}

TEST_F(LoreLevel, OnlyTheFirstTouchByThePlayerItselfStartsThePictures)
{
    lore_comp* lore = Lore(1);
    Step();
    // Tagged "player" but another name: nothing.
    Engine::GameObject* clone = Thing("PlimClone1", "player");
    Collide(clone, loreObject);
    EXPECT_FALSE(lore->showing);

    Collide(hero, loreObject);
    EXPECT_TRUE(lore->showing);
    // The timing tells a restart apart: 60 + 64 frames are 1984 ms, still under 2 s, and two more
    // make 2016 ms. Had the second touch restarted the clock, the picture would still be showing
    // then.
    Step(60);
    Collide(hero, loreObject); // a second touch does not restart the picture
    Step(64);
    EXPECT_TRUE(lore->showing);
    Step(2);
    EXPECT_FALSE(lore->showing) << "fading out 2 s after the first touch";

    // Over, and touched again: it stays over.
    Step(200);
    ASSERT_FALSE(GameStateManager::IsLive(loreObject));
    Collide(hero, loreObject);
    Step(200);
    EXPECT_FALSE(GameStateManager::IsLive(loreObject));
}

TEST_F(LoreLevel, LoreWithoutASpriteOrAHeroDoesNothing)
{
    Engine::GameObject* bare = Area("Bare", "lore", {0, 0}, {4, 4});
    // Area supplies a sprite, which is removed here so that the component starts without one.
    bare->RemoveComponent("Sprite");
    bare->AddComponent("lore_comp");
    Collide(hero, bare);
    // Longer than the 252 frames a single picture needs, so a picture that had started would have
    // removed the object by now.
    Step(300);
    EXPECT_TRUE(GameStateManager::IsLive(bare));

    GameStateManager::DestroyObject(hero);
    Step();
    lore_comp* lore = Lore(2);
    Step(3);
    EXPECT_EQ(lore->player, nullptr);
    Step(3);
}

TEST_F(LoreLevel, FollowCameraGivesLoreObjectsTheirPicturesAndKeepsExistingOnes)
{
    lore_comp* placed = Lore(2);
    Engine::GameObject* tagged = Area("Lore2", "lore", {30, 5}, {6, 6});
    Engine::GameObject* camera = WorldCamera()->owner;
    // Adding the follow camera is what hands out the lore components. The object that already has
    // one must keep the same instance and its count of 2, while the tagged one without any
    // receives its own.
    camera->AddComponent("camera_move_comp");
    EXPECT_EQ(Find<lore_comp>(loreObject, "lore_comp"), placed);
    EXPECT_EQ(placed->number_of_imgs, 2);
    EXPECT_NE(Find<lore_comp>(tagged, "lore_comp"), nullptr);
}

TEST(LoreFile, TimeAndPictureCountRoundTrip)
{
    // Works on components without an owner, so writing and reading must not need a game object.
    lore_comp written;
    written.max_timer = 3500;
    written.number_of_imgs = 4;
    Json::Value sections;
    written.WriteJson(sections);
    lore_comp read;
    Engine::JsonCursor it(sections["lore_comp"]);
    read.ReadJson(it);
    EXPECT_EQ(read.max_timer, 3500);
    EXPECT_EQ(read.number_of_imgs, 4);
}
