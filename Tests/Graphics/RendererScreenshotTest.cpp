// The renderer drawing real frames under a virtual display: the pixels of the frame
// read back before the swap say where every sprite, layer, camera and debug line went.
#include "GraphicsTestSupport.h"

#include "Engine/Graphics/StartupScreens.h"
#include "Support/GameHarness.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace GraphicsTest;

namespace
{
    // The channels are either 0 or 255, so two different colours here differ by 255 in at least
    // one channel and the small tolerance of IsColour cannot mistake one for the other.
    constexpr Colour Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255},
        Yellow{255, 255, 0, 255}, Cyan{0, 255, 255, 255}, Magenta{255, 0, 255, 255}, White{255, 255, 255, 255};

    // The world camera of these levels shows 64 units across 1280 pixels: 20 pixels a unit.
    constexpr float WorldScale = 64.0f;
    // Has to change together with WorldScale, 1280 / 64 = 20, because PixelOf works from this
    // number and nothing in the code ties the two constants together.
    constexpr float PixelsPerUnit = 20.0f;

    // Starts at the window centre (640, 360) and subtracts y, since window pixels run downwards
    // while world y runs upwards. World (20, -10) gives 640 + 400 = 1040 and 360 + 200 = 560. It
    // holds for cameras set up with WorldScale; the HUD camera has another scale, so tests of it
    // write their pixels out.
    glm::ivec2 PixelOf(glm::vec2 world, glm::vec2 camera = {0.0f, 0.0f})
    {
        return {int(640 + (world.x - camera.x) * PixelsPerUnit), int(360 - (world.y - camera.y) * PixelsPerUnit)};
    }

    ::testing::AssertionResult IsColour(const GameHarness& game, glm::ivec2 at, Colour want, int tolerance = 2)
    {
        // Alpha is not compared, although the wanted colours carry one: what counts is the colour
        // that ended up on screen after blending.
        const Rgba got = game.Pixel(at.x, at.y);
        if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
            std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        // The channels are converted to int so that the message prints numbers even where a
        // channel has a character-sized type.
        return ::testing::AssertionFailure() << "pixel (" << at.x << ", " << at.y << ") is (" << int(got.r) << ", "
                                             << int(got.g) << ", " << int(got.b) << "), wanted (" << int(want.r)
                                             << ", " << int(want.g) << ", " << int(want.b) << ")";
    }

    // Lines on a pixel edge may land on either neighbour.
    bool ColourNear(const GameHarness& game, glm::ivec2 at, Colour want, int radius = 1)
    {
        // Looks through a square of (2 * radius + 1) pixels a side, nine pixels at the default
        // radius, and stops at the first match. An expectation that it is false therefore requires
        // all nine to differ from the wanted colour.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (IsColour(game, at + glm::ivec2(dx, dy), want))
                    return true;
        return false;
    }

    // Fixture that gives a test a window, the loaded shaders and a folder of its own. A test
    // describes a level with Solid, writes and loads it with Load, runs frames on the harness and
    // then reads pixels back through IsColour or ColourNear.
    class RendererFrames : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The list path is static and some tests point it at a file in their own folder, so it
            // is kept here and put back in TearDown; otherwise later tests would look for a
            // deleted file.
            savedAnimationList = Engine::TextureLoader::animationListPath;
            game = std::make_unique<GameHarness>("", false);
            ASSERT_TRUE(game->HasWindow());
            // Needs the GL context of the window made above. A failed assertion here in SetUp
            // keeps the test body from running, but TearDown still runs and copes with a
            // half-finished setup.
            Engine::TextureLoader::LoadShaders();
            ASSERT_NE(Engine::TextureLoader::FindShader("SpriteDefault"), nullptr);
        }
        void TearDown() override
        {
            // Ends the game while the test folder still exists, because the folder is a member and
            // goes only when the fixture itself is destroyed.
            game.reset();
            Engine::TextureLoader::animationListPath = savedAnimationList;
        }

        // A solid 4 x 4 picture in the test folder.
        std::string Picture(const std::string& name, Colour colour)
        {
            const std::string path = folder.File(name + ".png");
            WriteSolidPng(path, colour);
            return path;
        }

        // Fills in name, picture, position and scale and leaves layer, rotation, colour and space
        // at the defaults of the spec; a test changes those on the returned copy before adding it
        // to the level. Calling it twice with one name rewrites the same picture file, so the
        // colour should be the same both times.
        LevelFile::SpriteSpec Solid(const std::string& name, Colour colour, glm::vec3 position, glm::vec2 scale)
        {
            LevelFile::SpriteSpec spec;
            spec.textureName = name;
            spec.texturePath = Picture(name, colour);
            spec.position = position;
            spec.scale = scale;
            return spec;
        }

        // Goes through a real file so that the level takes the same loading path as in the game.
        // The file name is fixed, so a second Load in one test overwrites the first level's file.
        void Load(const LevelFile& level)
        {
            const std::string path = folder.File("level.json");
            level.Save(path);
            GameStateManager::LoadLevel(path);
        }

        // Looks the object up again on each call, which keeps tests from holding a sprite of a
        // level that has since been replaced. An unknown object name gives null.
        Engine::Sprite* SpriteOf(const std::string& objectName)
        {
            Engine::GameObject* object = GameStateManager::FindObjectByName(objectName);
            return object ? object->GetComponent<Engine::Sprite>() : nullptr;
        }

        TempFolder folder;
        std::unique_ptr<GameHarness> game;
        std::string savedAnimationList;
    };
}

TEST_F(RendererFrames, SpritesLandWhereTheirTransformsSayWithLayerAndDepthOrder)
{
    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    level.Sprite("Red", Solid("red", Red, {0, 0, 0}, {4, 2}));
    LevelFile::SpriteSpec turned = Solid("green", Green, {-10, 5, 0}, {4, 1});
    // A quarter turn in radians, pi / 2, which makes the 4 x 1 quad 1 unit wide and 4 units tall.
    turned.rotation = 1.5707964f;
    level.Sprite("GreenTurned", turned);
    // Layer 0 is drawn last, over layer 2.
    level.Sprite("BlueLayer0", Solid("blue", Blue, {10, 0, 0}, {2, 2}));
    // Same centre as the blue square but twice its size, so a yellow rim stays visible around the
    // blue and shows that both were drawn.
    LevelFile::SpriteSpec behind = Solid("yellow", Yellow, {10, 0, 0}, {4, 4});
    behind.layer = 2;
    level.Sprite("YellowLayer2", behind);
    // In one layer the larger z is on top, whatever the file order ("AFront" is read first).
    LevelFile::SpriteSpec front = Solid("magenta", Magenta, {-10, -6, 1}, {3, 3});
    LevelFile::SpriteSpec back = Solid("cyan", Cyan, {-10, -6, -1}, {3, 3});
    // Both squares share layer, place and size, which leaves z as the one thing that can decide
    // which colour is seen.
    front.layer = back.layer = 1;
    level.Sprite("AFront", front);
    level.Sprite("ZBack", back);
    LevelFile::SpriteSpec tinted = Solid("white", White, {20, -10, 0}, {2, 2});
    tinted.color = {0.0f, 0.0f, 1.0f, 0.5f};
    level.Sprite("HalfBlue", tinted);
    LevelFile::SpriteSpec hidden = Solid("white", White, {20, 10, 0}, {2, 2});
    hidden.layer = 3;
    level.Sprite("HiddenLayer3", hidden);
    Load(level);
    // Has to follow Load, because the world camera is the one that the level brings with it.
    GraphicsManager::worldCamera->layerActive[3] = false;
    game->RunFrames(1);
    game->SaveScreenshot("renderer_sprites");

    // 4 x 2 units = 80 x 40 pixels around the centre.
    EXPECT_TRUE(IsColour(*game, {640, 360}, Red));
    // The rectangle spans x 600 to 680 and y 340 to 380, so this point and the next lie two or
    // three pixels inside opposite corners.
    EXPECT_TRUE(IsColour(*game, {602, 342}, Red));
    EXPECT_TRUE(IsColour(*game, {677, 377}, Red));
    // Three pixels outside the left edge at 600; the next check is three pixels above the top edge
    // at 340. Together with the corner checks they pin the size down to a few pixels.
    EXPECT_TRUE(IsColour(*game, {597, 360}, {0, 0, 0, 255}));
    EXPECT_TRUE(IsColour(*game, {640, 337}, {0, 0, 0, 255}));

    // Turned a quarter: 20 pixels wide and 80 tall around (440, 260).
    EXPECT_TRUE(IsColour(*game, {440, 223}, Green));
    EXPECT_TRUE(IsColour(*game, {440, 297}, Green));
    // An unturned quad would reach from x 400 to 480 and cover this pixel, so black here proves
    // that the rotation was applied.
    EXPECT_TRUE(IsColour(*game, {460, 260}, {0, 0, 0, 255}));

    EXPECT_TRUE(IsColour(*game, PixelOf({10, 0}), Blue));
    // Blue covers x 9 to 11 and yellow x 8 to 12, so at 11.5 there is yellow alone.
    EXPECT_TRUE(IsColour(*game, PixelOf({11.5f, 0}), Yellow));
    EXPECT_TRUE(IsColour(*game, PixelOf({-10, -6}), Magenta));
    // White times the blue tint at alpha 0.5 over black is 255 * 0.5 = 127.5. The wider tolerance
    // leaves room for how the blending rounds.
    EXPECT_TRUE(IsColour(*game, PixelOf({20, -10}), {0, 0, 128, 255}, 3)) << "tinted blue at half alpha";
    EXPECT_TRUE(IsColour(*game, PixelOf({20, 10}), {0, 0, 0, 255})) << "an inactive layer is not drawn";
}

TEST_F(RendererFrames, WholeTextureShowsTheRightWayUpAndGreyOddWidthImagesUploadCleanly)
{
    const std::string upright = folder.File("upright.png");
    // Top half red, bottom half blue, left column green.
    WritePng(upright, 8, 8, 4, [](int x, int y) { return x == 0 ? Green : y < 4 ? Red : Blue; });
    const std::string grey = folder.File("grey.png");
    // A row is 3 pixels of one byte, so 3 bytes. OpenGL assumes by default that rows start at
    // multiples of 4 bytes, and an upload that kept this default would shear the picture or read
    // past its end.
    WritePng(grey, 3, 5, 1, [](int, int) { return Colour{128, 128, 128, 255}; });
    const std::string rgb = folder.File("rgb.png");
    // The same hazard with three channels: 5 * 3 = 15 bytes a row, again not a multiple of 4.
    WritePng(rgb, 5, 3, 3, [](int, int) { return Colour{0, 200, 100, 255}; });

    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    // One spec is reused for the three sprites, so each block below has to overwrite every field
    // in which its sprite differs from the one before.
    LevelFile::SpriteSpec spec;
    spec.textureName = "upright";
    spec.texturePath = upright;
    // Eight units for eight picture pixels, which makes one picture pixel exactly one unit wide
    // and the green column reach from x -4 to -3.
    spec.scale = {8, 8};
    level.Sprite("Upright", spec);
    spec.textureName = "grey";
    spec.texturePath = grey;
    spec.position = {-15, 0, 0};
    spec.scale = {3, 5};
    level.Sprite("Grey", spec);
    spec.textureName = "rgb";
    spec.texturePath = rgb;
    spec.position = {15, 0, 0};
    spec.scale = {5, 3};
    level.Sprite("Rgb", spec);
    Load(level);
    game->RunFrames(1);
    game->SaveScreenshot("renderer_orientation");

    EXPECT_TRUE(IsColour(*game, PixelOf({1, 2}), Red)) << "the top of the picture is up";
    EXPECT_TRUE(IsColour(*game, PixelOf({1, -2}), Blue));
    // The middle of the one-pixel green column; a mirrored picture would have it at x 3.5 instead.
    EXPECT_TRUE(IsColour(*game, PixelOf({-3.5f, 0}), Green)) << "the left of the picture is left";
    EXPECT_TRUE(IsColour(*game, PixelOf({-15, 0}), {128, 128, 128, 255}));
    // Close to the upper left corner of the grey quad, which spans x -16.5 to -13.5 and y -2.5 to
    // 2.5. Wrongly aligned rows go further astray with each row, so a second point away from the
    // centre is worth checking.
    EXPECT_TRUE(IsColour(*game, PixelOf({-16, 2}), {128, 128, 128, 255}));
    EXPECT_TRUE(IsColour(*game, PixelOf({15, 0}), {0, 200, 100, 255}));

    struct Case
    {
        const char* name;
        GLint format;
    };
    // The one-channel grey picture is expected as GL_RGB too; the four-channel one alone keeps an
    // alpha channel.
    for (Case c : {Case{"grey", GL_RGB}, Case{"rgb", GL_RGB}, Case{"upright", GL_RGBA}})
    {
        Engine::Texture* texture = Engine::TextureLoader::FindTexture(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixels, nullptr) << "pixels are freed after the upload";
        // The query below asks about whatever texture is bound, so the binding has to come first.
        glBindTexture(GL_TEXTURE_2D, texture->glTexture);
        GLint format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(format, c.format) << c.name;
    }
}

TEST_F(RendererFrames, HudCameraDrawsOverTheWorldCamera)
{
    // Creates the HUD camera, which has to exist before the level loads so that the HUD sprite has
    // a camera to join.
    StartupScreens::BuildLoadingScreen();
    ASSERT_NE(GraphicsManager::hudCamera, nullptr);
    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    level.Sprite("WorldRed", Solid("red", Red, {0, 0, 0}, {10, 10}));
    LevelFile::SpriteSpec hud = Solid("green", Green, {0, 0, 0}, {3, 3});
    // Sends the sprite to the HUD camera instead of the world camera.
    hud.space = 1;
    level.Sprite("HudGreen", hud);
    Load(level);
    ASSERT_NE(GraphicsManager::worldCamera, nullptr);
    EXPECT_EQ(GraphicsManager::currentCamera, GraphicsManager::worldCamera);
    game->RunFrames(1);
    game->SaveScreenshot("renderer_hud_over_world");

    // The HUD camera shows 60 units across: the 3-unit square is 64 pixels wide.
    EXPECT_TRUE(IsColour(*game, {640, 360}, Green));
    // Half of 64 is 32, so the green square ends at x 672: 668 is still green, while 680 shows the
    // red square, which reaches to 740.
    EXPECT_TRUE(IsColour(*game, {640 + 28, 360}, Green));
    EXPECT_TRUE(IsColour(*game, {640 + 40, 360}, Red));
    Engine::Sprite* hudSprite = SpriteOf("HudGreen");
    const auto& hudLayer = GraphicsManager::hudCamera->layers[0];
    // The pixels alone cannot tell which camera drew the square: the world camera would make it 60
    // pixels wide, and x 668 would still be inside. The layer lists settle it, with the sprite in
    // the HUD camera's layer 0 and in no layer of the world camera.
    EXPECT_NE(std::find(hudLayer.begin(), hudLayer.end(), hudSprite), hudLayer.end());
    for (const auto& layer : GraphicsManager::worldCamera->layers)
        EXPECT_EQ(std::find(layer.begin(), layer.end(), hudSprite), layer.end()) << "drawn by the HUD only";
}

TEST_F(RendererFrames, LoadingScreenShowsOnlyWhileALevelLoads)
{
    StartupScreens::BuildLoadingScreen();
    Engine::Camera* hud = GraphicsManager::hudCamera;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->isHud, 1);
    EXPECT_EQ(GraphicsManager::worldCamera, nullptr) << "it left the world slot it took as it started";
    EXPECT_EQ(GraphicsManager::currentCamera, hud) << "current until a level's camera comes";
    EXPECT_EQ(GameStateManager::loadingScreenObjects.size(), 5u);
    ASSERT_GE(hud->layers.size(), 2u);
    EXPECT_EQ(hud->layers[1].size(), 4u);
    EXPECT_TRUE(hud->layerActive[0]);
    EXPECT_TRUE(hud->layerActive[1]);

    // A frame drawn during a load shows the loading background.
    StartupScreens::SetLoadingLayer(true);
    StartupScreens::DrawLoadingFrame(0);
    std::vector<uint8_t> frame(1280 * 720 * 4);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    int lit = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        lit += frame[i] + frame[i + 1] + frame[i + 2] > 0;
    EXPECT_GT(lit, 1280 * 720 / 2) << "the background covers the window";

    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    Load(level);
    EXPECT_FALSE(hud->layerActive[1]) << "hidden again once the level is in";
    EXPECT_NE(GraphicsManager::worldCamera, hud) << "the level's camera took the world slot";
    game->RunFrames(1);
    EXPECT_TRUE(IsColour(*game, {640, 360}, {0, 0, 0, 255}));
}

TEST_F(RendererFrames, SpriteSheetAnimationAdvancesFramesFromTheTopRow)
{
    // Four cells: top row red, green; bottom row blue, yellow.
    const std::string sheet = folder.File("sheet.png");
    WritePng(sheet, 8, 8, 4, [](int x, int y) { return y < 4 ? (x < 4 ? Red : Green) : (x < 4 ? Blue : Yellow); });
    // LoadAnimations reads the file this path names, so the path and the file must both be in
    // place before that call.
    Engine::TextureLoader::animationListPath = folder.File("animations.json");
    WriteText(Engine::TextureLoader::animationListPath,
              R"({"Cells": {"1": 0, "2": 2, "3": 3, "4": 0, "5": "cells", "6": ")" + sheet + R"(", "7": 2}})");
    Engine::TextureLoader::LoadAnimations();

    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    LevelFile::SpriteSpec spec;
    spec.textureName = "cells";
    spec.animation = "cells";
    spec.scale = {6, 6};
    level.Sprite("Cells", spec);
    Load(level);
    ASSERT_NE(SpriteOf("Cells")->animation, nullptr);
    // An animated sprite must not keep the plain sprite shader, which would not cut one cell out
    // of the sheet.
    EXPECT_EQ(SpriteOf("Cells")->shader, Engine::TextureLoader::FindShader("AnimationShader"));

    // With the default delay the picture changes every ninth update; the first cell
    // shows from the first update on.
    const Colour expected[] = {Red, Green, Blue, Yellow, Red};
    game->RunFrames(1);
    // The fifth entry is red again, so the loop also checks that the animation wraps from the last
    // cell to the first.
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_TRUE(IsColour(*game, {640, 360}, expected[i])) << "cell " << i;
        // The edges of the quad show the same cell: nothing bleeds in from its neighbours.
        EXPECT_TRUE(IsColour(*game, {640 - 58, 360 - 58}, expected[i])) << "cell " << i;
        // The quad is 6 units or 120 pixels wide, so its edges are 60 pixels from the centre and
        // the two corners are tested 2 pixels inside them.
        EXPECT_TRUE(IsColour(*game, {640 + 58, 360 + 58}, expected[i])) << "cell " << i;
        if (i == 1)
            game->SaveScreenshot("renderer_animation_cell2");
        // The first cell has already been shown by one update, so 7 more reach update 8, the last
        // one with red, and update 9 turns green. Later cells start right after their change and
        // have 8 more updates before the next, at 18, 27 and 36.
        const int updatesLeft = i == 0 ? 7 : 8;
        game->RunFrames(updatesLeft);
        EXPECT_TRUE(IsColour(*game, {640, 360}, expected[i])) << "still cell " << i;
        game->RunFrames(1);
    }
}

TEST_F(RendererFrames, PointerPixelRoundTripsThroughScreenToWorld)
{
    LevelFile level;
    // The camera stands off the origin so that a conversion that forgot the camera position would
    // fail.
    level.Camera({3, 2, 10}, WorldScale);
    Load(level);
    Engine::Camera* camera = GraphicsManager::currentCamera;
    ASSERT_NE(camera, nullptr);
    const std::string white = Picture("white", White);
    // No sprite of the level names this picture, so it is loaded by hand for SetTexture to find
    // under its name.
    Engine::TextureLoader::Load(white, "white");

    // Pixel (900, 200), for example, is 260 right of and 160 above the centre, 13 and 8 units, and
    // so belongs to world point (16, 10). The last pixel is the centre itself.
    const glm::ivec2 pixels[] = {{900, 200}, {100, 650}, {640, 360}};
    for (glm::ivec2 pixel : pixels)
    {
        // The mouse position as the input manager keeps it (window pixels, y down).
        const glm::vec2 world = camera->PointerToWorld(pixel.x, pixel.y);
        Engine::GameObject* probe = GameStateManager::CreateObject("probe");
        Engine::Sprite* sprite = probe->GetComponent<Engine::Sprite>();
        sprite->SetTexture("white");
        probe->transform->localPosition = glm::vec3(world, 0.0f);
        // Half a unit is 10 pixels, so the probe reaches 5 pixels to each side: the wanted pixel
        // is white and the one 8 pixels to the right is black.
        probe->transform->localScale = glm::vec3(0.5f, 0.5f, 1.0f);
        game->RunFrames(1);
        EXPECT_TRUE(IsColour(*game, pixel, White));
        EXPECT_TRUE(IsColour(*game, pixel + glm::ivec2(8, 0), {0, 0, 0, 255}));
        // Removed before the next pixel so that each round has a single probe on screen.
        GameStateManager::DestroyObject(probe);
    }
}

TEST_F(RendererFrames, DebugLinesRectanglesAndArcsShowInTheWorldCameraForOneFrame)
{
    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    Load(level);
    Engine::DebugRenderer* debug = GraphicsManager::debugRenderer;
    ASSERT_NE(debug, nullptr);
    // The world camera has no layers at all; the lines are drawn all the same once one exists.
    LevelFile::SpriteSpec dot = Solid("blue", Blue, {-25, 15, 0}, {1, 1});
    level.Sprite("Dot", dot);
    Load(level);

    const ColorRGBA yellow{1, 1, 0, 1};
    // Centre and full size, not two corners: the edges lie at x -5 and 5 and at y -3 and 3, which
    // is where the checks below look.
    debug->DrawRect({0, 0}, {10, 6}, yellow);
    // From 0 to 2 pi, a full circle of radius 4. It is checked at its rightmost point (-16, 0) and
    // its lowest (-20, -4).
    debug->DrawArc({-20, 0}, 4.0f, 0.0f, 6.2831855f, yellow);
    // Gives no colour; the check below expects the default to be yellow as well.
    debug->DrawLine({10, -10}, {20, -10});
    game->RunFrames(1);
    game->SaveScreenshot("renderer_debug_lines");

    EXPECT_TRUE(ColourNear(*game, PixelOf({0, 3}), Yellow)) << "top edge of the rectangle";
    EXPECT_TRUE(ColourNear(*game, PixelOf({-5, 0}), Yellow)) << "left edge";
    EXPECT_TRUE(ColourNear(*game, PixelOf({5, -1}), Yellow)) << "right edge";
    EXPECT_TRUE(IsColour(*game, {640, 360}, {0, 0, 0, 255})) << "only outlines";
    EXPECT_TRUE(ColourNear(*game, PixelOf({-16, 0}), Yellow)) << "arc";
    EXPECT_TRUE(ColourNear(*game, PixelOf({-20, -4}), Yellow)) << "arc";
    EXPECT_TRUE(ColourNear(*game, PixelOf({15, -10}), Yellow)) << "line";
    EXPECT_EQ(debug->lineVertexCount, 0) << "cleared after the world pass";

    // Nothing is queued before this frame, so lines still visible would be left over from the last
    // one.
    game->RunFrames(1);
    EXPECT_FALSE(ColourNear(*game, PixelOf({0, 3}), Yellow)) << "gone in the next frame";
}

TEST_F(RendererFrames, HudPassDrawsNoDebugLinesButTheFrameStillClearsThem)
{
    StartupScreens::BuildLoadingScreen();
    Engine::DebugRenderer* debug = GraphicsManager::debugRenderer;
    ASSERT_EQ(GraphicsManager::worldCamera, nullptr) << "only the HUD camera draws";
    debug->DrawRect({0, 0}, {10, 6}, {1, 1, 0, 1});
    game->RunFrames(1);
    EXPECT_EQ(debug->lineVertexCount, 0) << "lines last one frame whatever the cameras";
    EXPECT_FALSE(ColourNear(*game, {640, 360 - 90}, Yellow));
}

TEST_F(RendererFrames, SpritesWithoutTextureOrWithAnEmptySheetDrawNothing)
{
    const std::string sheet = Picture("flat", Red);
    Engine::TextureLoader::animationListPath = folder.File("animations.json");
    WriteText(Engine::TextureLoader::animationListPath,
              R"({"Flat": {"1": 0, "2": 0, "3": 3, "4": 0, "5": "flat", "6": ")" + sheet + R"(", "7": 0}})");
    Engine::TextureLoader::LoadAnimations();

    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    LevelFile::SpriteSpec spec;
    spec.textureName = "flat";
    spec.animation = "flat";
    spec.scale = {6, 6};
    level.Sprite("Flat", spec);
    level.Sprite("Bare", Solid("green", Green, {10, 0, 0}, {4, 4}));
    Load(level);
    // Taken away after loading, so the sprite is still listed in its layer and the renderer really
    // meets one without a texture.
    SpriteOf("Bare")->texture = nullptr;
    // Long enough for two picture changes at the usual pace of one every ninth update, so the
    // empty sheet is not just tried on its first frame.
    game->RunFrames(20);
    EXPECT_TRUE(IsColour(*game, {640, 360}, {0, 0, 0, 255}));
    EXPECT_TRUE(IsColour(*game, PixelOf({10, 0}), {0, 0, 0, 255}));
}

TEST_F(RendererFrames, SpritesMadeAtRunTimeAddNoGLObjects)
{
    LevelFile level;
    level.Camera({0, 0, 10}, WorldScale);
    Load(level);
    // Generates a vertex array and a buffer, notes their names and deletes them again. Drivers
    // commonly hand out the lowest free name, so the names rise when objects pile up, and
    // comparing two such readings reveals a leak.
    const auto nextNames = [] {
        GLuint vao = 0, buffer = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &buffer);
        return glm::uvec2(vao, buffer);
    };
    // The first reading is taken after one frame, so what that frame sets up is not counted
    // against the shots.
    game->RunFrames(1);
    const glm::uvec2 before = nextNames();
    const size_t textures = Engine::TextureLoader::textures.size();
    // Bullets for a good while: one made every frame, each living 30 frames.
    std::vector<Engine::GameObject*> shots;
    for (int frame = 0; frame < 300; ++frame)
    {
        shots.push_back(GameStateManager::CreateObjectWithTag("normal_bullet" + std::to_string(frame), "normal_bullet"));
        // From the 31st shot on, the oldest goes whenever a new one comes: 300 are made, 270
        // destroyed and 30 remain, the number expected in layer 0 at the end.
        if (shots.size() > 30)
        {
            GameStateManager::DestroyObject(shots.front());
            shots.erase(shots.begin());
        }
        game->RunFrames(1);
    }
    const glm::uvec2 after = nextNames();
    // A vertex array or buffer per shot would push the names up by about 30 even if destroyed
    // shots gave theirs back. The slack of 2 allows for small shifts in how names are handed out.
    EXPECT_LE(after.x, before.x + 2) << "vertex arrays";
    EXPECT_LE(after.y, before.y + 2) << "buffers";
    EXPECT_EQ(Engine::TextureLoader::textures.size(), textures);
    EXPECT_EQ(GraphicsManager::worldCamera->layers[0].size(), 30u) << "destroyed shots leave their layer";
}

TEST_F(RendererFrames, AShaderThatFailsToBuildSaysWhereInOneLineAndIsNotDrawnWith)
{
    const std::string goodVs = folder.File("good.vs"), goodFs = folder.File("good.fs");
    const std::string badVs = folder.File("bad.vs"), noMain = folder.File("nomain.fs");
    WriteText(goodVs,
              "#version 330 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n");
    WriteText(goodFs, "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    WriteText(badVs, "#version 330 core\nvoid main() { this is not glsl }\n");
    WriteText(noMain, "#version 330 core\nout vec4 c;\nvoid helper() { c = vec4(1.0); }\n");
    struct Case
    {
        const char* what;
        std::string vertex, fragment;
        std::string head; // the line starts so; the driver's text follows
    };
    const Case cases[] = {
        {"a vertex shader that does not compile", badVs, goodFs, "Shader \"" + badVs + "\" did not compile: "},
        {"a program that does not link", goodVs, noMain,
         "Shaders \"" + goodVs + "\" and \"" + noMain + "\" did not link: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto shader = std::make_unique<Engine::Shader>();
        testing::internal::CaptureStdout();
        EXPECT_FALSE(shader->Load(c.vertex, c.fragment));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind(c.head, 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "the driver's text folded into the line: " << out;
        EXPECT_GT(out.size(), c.head.size() + 5) << "the driver's reason is given";
        EXPECT_FALSE(shader->Usable());
        EXPECT_EQ(shader->program, 0u);

        // A sprite given it draws nothing and raises no GL error, frame after frame.
        LevelFile level;
        level.Camera({0, 0, 10}, WorldScale);
        level.Sprite("Red", Solid("red", Red, {0, 0, 0}, {10, 10}));
        Load(level);
        SpriteOf("Red")->shader = shader.get();
        testing::internal::CaptureStdout();
        game->RunFrames(30);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(IsColour(*game, {640, 360}, {0, 0, 0, 255}));
        SpriteOf("Red")->shader = nullptr; // the shader goes with this case
    }
}

namespace
{
    // One GL error raised and checked on a line of its own; gives that line.
    int RaiseAndCheckHere()
    {
        glEnable(0x1234); CHECK_GL_ERROR(); return __LINE__;
    }
    int RaiseAndCheckThere()
    {
        glEnable(0x1234); CHECK_GL_ERROR(); return __LINE__;
    }
}

TEST_F(RendererFrames, TheSameGLErrorFromOnePlaceIsPrintedOnceWithItsRealFileAndLineThenCounted)
{
    ForgetGLErrors();
    const std::string file = "Tests/Graphics/RendererScreenshotTest.cpp";
    testing::internal::CaptureStdout();
    int here = 0;
    for (int i = 0; i < 99; ++i)
        here = RaiseAndCheckHere();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GL_INVALID_ENUM - " + file + ":" + std::to_string(here) + "\n");
    EXPECT_EQ(GLErrorCount(__FILE__, here), 99);

    // The hundredth says how many so far; another place has a line of its own.
    testing::internal::CaptureStdout();
    RaiseAndCheckHere();
    const int there = RaiseAndCheckThere();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GL_INVALID_ENUM - " + file + ":" + std::to_string(here) + " (100 times so far)\n" +
                  "GL_INVALID_ENUM - " + file + ":" + std::to_string(there) + "\n");
    EXPECT_EQ(GLErrorCount(__FILE__, there), 1);
    ForgetGLErrors();
}

TEST_F(RendererFrames, RepositoryShadersBuildWithTheUniformsTheRendererSets)
{
    for (const char* name : {"SpriteDefault", "AnimationShader"})
    {
        Engine::Shader* shader = Engine::TextureLoader::FindShader(name);
        ASSERT_NE(shader, nullptr) << name;
        GLint linked = 0;
        glGetProgramiv(shader->program, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked) << name;
        // GL reports -1 for a uniform that is missing or that the linker dropped as unused, so a
        // location of 0 or more means the shader really uses it.
        for (int location : {shader->mtxModel, shader->mtxProj, shader->mtxView, shader->ourColor,
                             shader->textureSize, shader->spriteRect})
            EXPECT_GE(location, 0) << name;
    }
    // Checked apart from the other two because less is asked of it: its texture uniform is looked
    // up by name and two of the stored locations must exist.
    Engine::Shader* spine = Engine::TextureLoader::FindShader("SpineShader");
    ASSERT_NE(spine, nullptr);
    EXPECT_GE(glGetUniformLocation(spine->program, "texture1"), 0);
    EXPECT_GE(spine->mtxModel, 0);
    EXPECT_GE(spine->ourColor, 0);
    Engine::Shader* debug = GraphicsManager::debugRenderer->debugShader.get();
    GLint linked = 0;
    glGetProgramiv(debug->program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked);
    EXPECT_GE(debug->ourColor, 0);
    EXPECT_GE(debug->mtxProj, 0);
}
