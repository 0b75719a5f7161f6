// A level with a jelly above the ground, run through the real frame loop and drawn:
// the jelly shows as a textured, roughly round shape that wobbles when it lands.
#include "Support/EngineFixture.h"
#include "Support/LevelJson.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Physics/SoftBodies.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{
    using LevelJson::Vec3;
    using LevelJson::Transform;
    using LevelJson::Object;

    // A camera 8 units wide (160 pixels a unit), a brown floor whose top is at y = -1.5
    // and a jelly of radius 1 at y = 1, 1.5 units above it.
    std::string WriteLevel(const std::filesystem::path& folder)
    {
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"] = Transform(0, 0, 10, 1, 1);
        camera["Camera"]["Name"] = "CameraGO";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        camera["Camera"]["ScaleModication"] = 8.0;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);

        Json::Value ground;
        ground["ATransformComp"] = Transform(0, -2, 0, 8, 1);
        ground["BoxCollider"]["Gosth"] = false;
        ground["BoxCollider"]["Offset"] = Vec3(0, 0, 0);
        ground["BoxCollider"]["Restitution"] = 0.0;
        ground["BoxCollider"]["Size"] = Vec3(8, 1, 0);
        ground["RigidBody"] = 0; // a static body with no settings
        Json::Value& sprite = ground["Sprite"];
        sprite["AnimationName"] = "";
        sprite["Color"]["Ar"] = 0.6;
        sprite["Color"]["Bg"] = 0.35;
        sprite["Color"]["Cb"] = 0.15;
        sprite["Color"]["Da"] = 1.0;
        sprite["Layer"] = 1;
        sprite["Space"] = 0;
        sprite["Texture"]["Name"] = "Default";
        sprite["Texture"]["Path"] = ".\\Resources\\Textures\\Default.png";
        level["Ground"] = Object("Ground", "ground", ground);

        Json::Value jelly;
        jelly["ATransformComp"] = Transform(0, 1, 0, 1, 1);
        jelly["Jelly"] = 0;
        level["Jelly"] = Object("Jelly", "dummy", jelly);

        const std::filesystem::path file = folder / "JellyOnGround.json";
        std::ofstream(file) << level;
        return file.string();
    }

    bool IsJelly(Rgba p) { return p.g > 60 && p.g > p.r + 30 && p.g >= p.b; }

    struct Shape
    {
        int pixels = 0;
        int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
        int shades = 0; // distinct colours inside, coarsely binned
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };

    Shape FindJelly(const GameHarness& game)
    {
        Shape s;
        std::set<int> shades;
        for (int y = 0; y < game.FrameHeight(); ++y)
            for (int x = 0; x < game.FrameWidth(); ++x)
            {
                const Rgba p = game.Pixel(x, y);
                if (!IsJelly(p))
                    continue;
                ++s.pixels;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
                shades.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
            }
        s.shades = static_cast<int>(shades.size());
        return s;
    }
}

TEST(JellyLevel, TexturedRoundJellyWobblesWhenItLands)
{
    const std::filesystem::path folder = TestGlobals::ScratchFolder();
    GameHarness game("", false);
    if (!game.HasWindow())
        GTEST_SKIP() << "no display";
    // As the game's start does before the first level.
    Engine::TextureLoader::LoadShaders();
    GameStateManager::LoadLevel(WriteLevel(folder));
    ASSERT_EQ(BlobList::Count(), 1);

    game.RunFrames(1, 16);
    const Shape first = FindJelly(game);
    ASSERT_GT(first.pixels, 1000) << "the jelly is drawn";
    game.SaveScreenshot("JellyLevel_Falling");

    // Falls, lands (the floor's top is 1.5 units below it, about 33 frames), wobbles.
    std::vector<Shape> shapes;
    int flattest = first.Height();
    for (int frame = 0; frame < 150; ++frame)
    {
        game.RunFrames(1, 16);
        shapes.push_back(FindJelly(game));
        if (shapes.back().Height() < flattest)
        {
            flattest = shapes.back().Height();
            game.SaveScreenshot("JellyLevel_Squashed");
        }
    }
    const auto squashed = std::min_element(shapes.begin(), shapes.end(),
                                           [](const Shape& a, const Shape& b) { return a.Height() < b.Height(); });
    const int squashFrame = static_cast<int>(squashed - shapes.begin());
    EXPECT_GT(squashFrame, 25);
    EXPECT_LT(squashFrame, 60);
    EXPECT_LT(squashed->Height(), first.Height() * 0.95) << "the landing squashes it";
    int reboundHeight = 0;
    for (int i = squashFrame; i < std::min(squashFrame + 20, static_cast<int>(shapes.size())); ++i)
        reboundHeight = std::max(reboundHeight, shapes[i].Height());
    EXPECT_GT(reboundHeight, squashed->Height() + 8) << "and it springs back";

    const Shape rest = shapes.back();
    game.SaveScreenshot("JellyLevel_Landed");
    // Round: about as wide as tall, filling a circle's share of its box, 320 pixels across.
    EXPECT_NEAR(rest.Width(), 320, 40);
    EXPECT_NEAR(double(rest.Width()) / rest.Height(), 1.05, 0.2);
    EXPECT_NEAR(double(rest.pixels) / (rest.Width() * rest.Height()), 0.77, 0.1);
    EXPECT_GT(rest.shades, 10) << "textured, not a flat fill";
    // On the floor: its lowest row at the floor's top (y = -1.5 is 600 pixels down).
    EXPECT_NEAR(rest.bottom, 360 + 240, 12);
    EXPECT_GT(rest.top, first.top + 150) << "it fell";

    const Rgba floor = game.Pixel(100, 640);
    EXPECT_GT(floor.r, floor.g);
    EXPECT_GT(floor.r, 100);
    std::filesystem::remove_all(folder);
}
