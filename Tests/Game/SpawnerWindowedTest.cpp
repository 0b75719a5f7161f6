// The spawning mother in a small level through the real window, frame loop, physics
// and drawing: when the hero stands within her range she gives birth, and the child is
// drawn leaping out toward him.
#include "Support/LevelJson.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Enemies/child_enemy_comp.h"
#include "Game/Enemies/enemy1_comp.h"
#include "Game/GameComponents.h"
#include "Support/FakeClock.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
    using LevelJson::Vec3;
    using LevelJson::Object;

    // Writes a small level as JSON, loads it through the real window and runs it in frames of 16
    // ms from the mother's first birth to the child's walk on the floor. Positions come from the
    // child's transform. That it is really drawn is checked by comparing the picture at its birth
    // with a later one around the pixel where it should be. The game components have to be
    // registered and the shaders loaded before the level is. Where no window can be opened the
    // test is skipped.
    constexpr float ViewWidth = 24.0f;
    constexpr float FloorTop = -3.0f;
    // Her box is centred on her and 2 high, so it stands on the floor. She faces left,
    // where the hero stands within her range.
    const glm::vec2 MotherAt{8.0f, FloorTop + 1.0f};
    // 17 units from the mother, inside her range of 20, and far enough for the child to land and
    // walk a while before it gets close to him.
    const glm::vec2 HeroAt{-9.0f, FloorTop + 1.0f};

    Json::Value Transform(float x, float y, float sx, float sy)
    {
        Json::Value t;
        t["Position"] = Vec3(x, y, 0);
        t["Rotation"] = Vec3(0, 0, 0);
        t["Scale"] = Vec3(sx, sy, 1);
        return t;
    }

    // The size is in world units and the offset moves the box up or down from its object; the
    // boxes of this level are all centred.
    Json::Value Box(float w, float h, float offsetY = 0.0f)
    {
        Json::Value b;
        b["Gosth"] = false;
        b["Offset"] = Vec3(0, offsetY, 0);
        b["Restitution"] = 0.0;
        b["Size"] = Vec3(w, h, 0);
        return b;
    }

    Json::Value PlainSprite(float r, float g, float b)
    {
        Json::Value s;
        s["AnimationName"] = "";
        s["Color"]["Ar"] = r;
        s["Color"]["Bg"] = g;
        s["Color"]["Cb"] = b;
        s["Color"]["Da"] = 1.0;
        s["Layer"] = 1;
        s["Space"] = 0;
        s["Texture"]["Name"] = "Default";
        s["Texture"]["Path"] = ".\\Resources\\Textures\\Default.png";
        return s;
    }

    // A camera 24 units wide over a brown floor, the mother standing on it on the right
    // and a blue block for the hero 17 units to her left.
    std::string WriteLevel(const std::filesystem::path& folder)
    {
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"] = Transform(0, 0, 1, 1);
        // Moves the camera off the plane z = 0, in which everything else in the level lies.
        camera["ATransformComp"]["Position"]["z"] = 10.0;
        camera["Camera"]["Name"] = "CameraGO";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        // The width of the view in world units, which PixelOf() relies on when it turns world
        // points into pixels.
        camera["Camera"]["ScaleModication"] = ViewWidth;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);

        Json::Value floor;
        // The floor is 1 high and placed by its centre, so it sits half a unit below its top.
        floor["ATransformComp"] = Transform(0, FloorTop - 0.5f, ViewWidth, 1);
        floor["BoxCollider"] = Box(ViewWidth, 1);
        floor["RigidBody"] = 0;
        floor["Sprite"] = PlainSprite(0.35f, 0.25f, 0.15f);
        level["Floor"] = Object("Floor", "ground", floor);

        // He has only a transform and a sprite, with no body or box, so the child cannot bump into
        // him and physics does not move him.
        Json::Value hero;
        hero["ATransformComp"] = Transform(HeroAt.x, HeroAt.y, 1, 2);
        hero["Sprite"] = PlainSprite(0.2f, 0.4f, 1.0f);
        level["player"] = Object("player", "player", hero);

        Json::Value mother;
        mother["ATransformComp"] = Transform(MotherAt.x, MotherAt.y, 1, 1);
        // The 2 is also how far above her the child appears, which the test checks at the birth.
        mother["BoxCollider"] = Box(3, 2);
        mother["RigidBody"] = 0;
        Json::Value& skeleton = mother["SkeletonRenderable"];
        skeleton["Layer"] = 0;
        skeleton["atlasFile"] = "Resources\\Textures\\spine_resourses\\termita_spine\\Termita.atlas";
        skeleton["bskinName"] = "Ambrosia";
        skeleton["skelFile"] = "Resources\\Textures\\spine_resourses\\termita_spine\\Termita.json";
        // A plain 0 has no members, so the level sets none of her values and she runs on her
        // defaults, the 3000 ms interval among them.
        mother["enemy1_comp"] = 0;
        level["mother"] = Object("mother", "enemy", mother);

        const std::filesystem::path file = folder / "MotherAndHero.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is handed on to be loaded.
        std::ofstream(file) << level;
        return file.string();
    }

    // The window pixel over a world point (the camera stands at the origin).
    glm::ivec2 PixelOf(glm::vec3 world)
    {
        // One scale serves both axes. World y grows upward and pixel y downward, hence the minus
        // below: the world point (0, 0) falls on the middle of the window and x = 12 on its right
        // edge.
        const float pixelsPerUnit = float(ScreenWidth) / ViewWidth;
        return {int(ScreenWidth / 2 + world.x * pixelsPerUnit), int(ScreenHeight / 2 - world.y * pixelsPerUnit)};
    }

    child_enemy_comp* ChildLogic(Engine::GameObject* child)
    {
        return dynamic_cast<child_enemy_comp*>(child->FindComponent("child_enemy_comp"));
    }

    // Counts the pixels that differ from an earlier frame in a square of 2 x `half` + 1 pixels a
    // side. With a `half` of 25 that is 51 x 51, or 2601 pixels.
    int ChangedPixelsAround(const GameHarness& game, const std::vector<uint8_t>& before, glm::ivec2 centre, int half)
    {
        int changed = 0;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x)
            {
                // Near an edge the square may reach outside the picture; those pixels are left
                // out, so nothing is read past the end of `before`.
                if (x < 0 || y < 0 || x >= game.FrameWidth() || y >= game.FrameHeight())
                    continue;
                const Rgba now = game.Pixel(x, y);
                // Frame() rows run bottom-up, as GL reads them.
                const size_t at = (size_t(game.FrameHeight() - 1 - y) * game.FrameWidth() + x) * 4;
                // The differences of the three colours are added up, so a pixel that is off by 10
                // in each, 30 in all, does not count yet. Alpha is not compared.
                if (std::abs(now.r - before[at]) + std::abs(now.g - before[at + 1]) + std::abs(now.b - before[at + 2]) > 30)
                    ++changed;
            }
        return changed;
    }
}

TEST(SpawnerWindowed, TheMotherGivesBirthToAChildThatLeapsTowardTheHero)
{
    // Has to come before the harness starts the game. The last argument 0 keeps a driver that is
    // already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plim_spawner_level_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    GameHarness game("", false);
    if (!game.HasWindow())
        GTEST_SKIP() << "no display";
    // The level names its components as text, so they must be known before LoadLevel() can make
    // them.
    RegisterGameComponents();
    Engine::TextureLoader::LoadShaders();
    GameStateManager::LoadLevel(WriteLevel(folder));
    Engine::GameObject* mother = GameStateManager::FindObjectByName("mother");
    ASSERT_NE(mother, nullptr);
    auto* logic = dynamic_cast<enemy1_comp*>(mother->FindComponent("enemy1_comp"));
    ASSERT_NE(logic, nullptr);
    auto* motherSkeleton = dynamic_cast<Engine::SkeletonRenderable*>(mother->FindComponent("SkeletonRenderable"));
    ASSERT_TRUE(motherSkeleton && motherSkeleton->IsLoaded());

    const uint32_t start = FakeClock::Now();
    int frames = 0;
    // The limit of 400 frames is 6400 ms, more than two of her intervals, so running out means
    // that no birth is coming.
    while (!GameStateManager::FindObjectByName("enemy1_child 1") && frames < 400)
    {
        game.RunFrames(1, 16);
        ++frames;
    }
    Engine::GameObject* child = GameStateManager::FindObjectByName("enemy1_child 1");
    ASSERT_NE(child, nullptr) << "no birth in " << frames << " frames";
    EXPECT_GT(FakeClock::Now() - start, 3000u) << "not before her interval";
    EXPECT_EQ(logic->childCount, 1);
    // A copy of the picture taken now, before any more frames, as the base for the comparison
    // below.
    const std::vector<uint8_t> atBirth = game.Frame();
    const glm::vec3 born = child->transform->localPosition;
    // The loop stops on the frame of the birth, before the leap has moved the child, so its height
    // is still exact.
    EXPECT_NEAR(born.y, MotherAt.y + 2.0f, 1e-4f) << "raised by her box's height";

    // About 0.2 s later it is at the top of its leap toward the hero.
    game.RunFrames(12, 16);
    const glm::vec3 flying = child->transform->localPosition;
    EXPECT_LT(flying.x, born.x - 1.0f) << "leaps toward the hero";
    EXPECT_GT(flying.y, born.y) << "in the air above where it was born";
    auto* childSkeleton = dynamic_cast<Engine::SkeletonRenderable*>(child->FindComponent("SkeletonRenderable"));
    ASSERT_TRUE(childSkeleton && childSkeleton->IsLoaded());
    game.SaveScreenshot("Spawner_ChildLeaping");
    // 150 of the 2601 pixels are enough to show a drawn child without tying the test to the exact
    // shape of its pose.
    EXPECT_GT(ChangedPixelsAround(game, atBirth, PixelOf(flying), 25), 150) << "the child is drawn where it is";

    // It lands on the floor and walks on toward the hero at its own pace.
    int airborne = 0;
    // The real physics has to bring it down here; no ground hit is sent by hand. The count ends
    // the wait if it never lands.
    while (ChildLogic(child)->airborne && airborne < 100)
    {
        game.RunFrames(1, 16);
        ++airborne;
    }
    ASSERT_FALSE(ChildLogic(child)->airborne) << "landed on the floor";
    // One frame between the landing and the measurement, so that the distance below comes from
    // walking alone.
    game.RunFrames(1, 16);
    const glm::vec3 landed = child->transform->localPosition;
    game.RunFrames(20, 16);
    // The child is still well short of the hero, so it must not have exploded, and its transform
    // can be read.
    ASSERT_TRUE(GameStateManager::IsLive(child));
    const glm::vec3 walking = child->transform->localPosition;
    EXPECT_NEAR(walking.y, FloorTop + 0.5f, 0.05f) << "standing on the floor";
    // 20 frames at 0.125 make 2.5 units to the left, the same pace as in the headless child tests.
    EXPECT_NEAR(walking.x, landed.x - 20 * 0.125f, 0.01f) << "walking at its speed";
    game.SaveScreenshot("Spawner_ChildWalking");
    std::filesystem::remove_all(folder);
}
