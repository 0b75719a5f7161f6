// The pause menu in the real window under a virtual display: Escape pauses a small
// level and the panel opens over it, the pointer lights and clicks Resume, and the
// level runs on.
#include "Support/LevelJson.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Game/Menus/MenuComponents.h"
#include "Game/Menus/pause_menu.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
    using LevelJson::Vec3;
    using LevelJson::Transform;
    using LevelJson::Object;

    // Counts how the level's objects were updated.
    struct PauseProbe : Engine::Component
    {
        // Static because the level creates the probe through the factory and the tests never hold
        // the instance. SetUp sets both counters to 0 for each test.
        static int updates;
        static int pausedUpdates;
        void Update() override { ++updates; }
        void PausedUpdate() override { ++pausedUpdates; }
    };
    int PauseProbe::updates = 0;
    int PauseProbe::pausedUpdates = 0;

    // Adds nothing to the base class. It exists so that a state can be registered and made current
    // before the level loads.
    struct PlainState : Engine::GameState
    {
    };

    // World units across the width of the window. The level's camera and PixelOf both use it, so
    // the two cannot drift apart.
    constexpr float CameraScale = 66.0f;

    // A camera, a backdrop, the pause panel and a probe.
    Json::Value PausableLevel()
    {
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"] = Transform(0, 0, 10, 1, 1);
        camera["Camera"]["Name"] = "MainCamera";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        camera["Camera"]["ScaleModication"] = CameraScale;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);

        Json::Value backdrop;
        // As wide as the camera's 66 units. In a 16:9 window the view is 66 * 9 / 16 = 37.125
        // units high, so 38 covers it and the pixel comparisons find the backdrop behind the whole
        // panel.
        backdrop["ATransformComp"] = Transform(0, 0, 0, 66, 38);
        Json::Value& sprite = backdrop["Sprite"];
        sprite["AnimationName"] = "";
        sprite["Color"]["Ar"] = 1.0;
        sprite["Color"]["Bg"] = 1.0;
        sprite["Color"]["Cb"] = 1.0;
        sprite["Color"]["Da"] = 1.0;
        sprite["Layer"] = 5;
        sprite["Space"] = 0;
        sprite["Texture"]["Name"] = "SkyCaves.png";
        sprite["Texture"]["Path"] = "Resources/Textures/Backgrounds/SkyCaves.png";
        level["Backdrop"] = Object("Backdrop", "dummy", backdrop);

        Json::Value panel;
        panel["ATransformComp"] = Transform(0, 0, 0, 1, 1);
        panel["SkeletonRenderable"]["Layer"] = 0;
        panel["SkeletonRenderable"]["atlasFile"] = "Resources/Textures/spine_resourses/Pause/Pause.atlas";
        panel["SkeletonRenderable"]["bskinName"] = "default";
        panel["SkeletonRenderable"]["skelFile"] = "Resources/Textures/spine_resourses/Pause/Pause.json";
        panel["pause_menu"]["active"] = false;
        // SetUp finds the menu by the tag "pause", so the tag must stay the same in both places.
        level["PauseMenu"] = Object("PauseMenu", "pause", panel);

        Json::Value probe;
        probe["ATransformComp"] = Transform(20, 0, 0, 1, 1);
        // The probe reads no settings, so a plain 0 stands where other components have an object.
        probe["PauseProbe"] = 0;
        level["Probe"] = Object("Probe", "dummy", probe);
        return level;
    }

    // The window pixel of a world point seen by the level's camera at the origin.
    SDL_Point PixelOf(glm::vec3 world)
    {
        // World y grows upwards and pixel y downwards, hence the minus. In a 1280 x 720 window a
        // unit is 1280 / 66 = 19.39 pixels, so the point (10, 5) falls on pixel (834, 263).
        const float perUnit = float(ScreenWidth) / CameraScale;
        return {int(std::lround(ScreenWidth / 2 + world.x * perUnit)),
                int(std::lround(ScreenHeight / 2 - world.y * perUnit))};
    }

    int Difference(Rgba a, Rgba b)
    {
        // Adds up the three colour channels and leaves alpha out: colours that differ by 10 in
        // red, green and blue are 30 apart.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    class PauseMenuInWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            PauseProbe::updates = PauseProbe::pausedUpdates = 0;
            // The window comes first, because the shaders and textures loaded below need its
            // graphics context.
            game = std::make_unique<GameHarness>("", false);
            ASSERT_TRUE(game->HasWindow());
            Engine::TextureLoader::LoadShaders();
            // The bars' sheet comes from the animation list, as at start-up.
            Engine::TextureLoader::LoadAnimations();
            RegisterMenuComponents();
            // Creators have to be registered before LoadLevel, since the level file refers to
            // components by name.
            ObjectFactory::Register<PauseProbe>("PauseProbe");
            GameStateManager::RegisterState(&state, "PauseTest");
            GameStateManager::currentState = 0;
            // The process id keeps test processes that run side by side from overwriting each
            // other's level file.
            levelPath = (std::filesystem::temp_directory_path() /
                         ("plim_pause_level_" + std::to_string(::getpid()) + ".json"))
                            .string();
            ASSERT_TRUE(Engine::WriteJsonFile(levelPath, PausableLevel()));
            GameStateManager::LoadLevel(levelPath);
            Engine::GameObject* pause = GameStateManager::FindObjectByTag("pause");
            ASSERT_TRUE(pause);
            menu = pause->GetComponent<pause_menu>();
            ASSERT_TRUE(menu);
        }

        void TearDown() override
        {
            // The harness goes first, while the state registered by address is still alive. Left
            // to the destructors, state would go before game, because members are destroyed in
            // reverse order. The error code overload below keeps a missing file from throwing.
            game.reset();
            ObjectFactory::RemoveCreator("PauseProbe");
            std::error_code ignored;
            std::filesystem::remove(levelPath, ignored);
        }

        // The key is down for exactly one frame. The release comes after it and no frame follows,
        // so callers run their own.
        void Tap(SDL_Scancode key)
        {
            game->PressKey(key);
            game->RunFrames(1, 16);
            game->ReleaseKey(key);
        }

        // Gives the origin for a missing object, which looks like a real position. Check that the
        // object exists before relying on the result.
        glm::vec3 WorldOf(const char* name) const
        {
            Engine::GameObject* object = GameStateManager::FindObjectByName(name);
            return object && object->transform ? object->transform->worldPosition : glm::vec3(0.0f);
        }

        float AlphaOf(const char* name) const
        {
            Engine::GameObject* object = GameStateManager::FindObjectByName(name);
            auto* sprite = object ? object->GetComponent<Engine::Sprite>() : nullptr;
            // -1 marks a missing object, sprite or colour and so differs from both an unlit 0 and
            // a lit 1.
            return sprite && sprite->color ? sprite->color->a : -1.0f;
        }

        std::unique_ptr<GameHarness> game;
        PlainState state;
        // Not owned: it points into the loaded level and is valid as long as the pause object
        // lives.
        pause_menu* menu = nullptr;
        std::string levelPath;
    };
}

TEST_F(PauseMenuInWindow, EscapePausesThePanelShowsAndResumeUnpauses)
{
    game->RunFrames(5, 16);
    EXPECT_GT(PauseProbe::updates, 0);
    EXPECT_EQ(PauseProbe::pausedUpdates, 0);
    const std::vector<uint8_t> running = game->Frame();
    const int width = game->FrameWidth();
    auto before = [&](SDL_Point p) {
        // The frame's rows run from bottom to top with four bytes per pixel, while p counts from
        // the top. At a height of 720, p.y = 0 reads row 719.
        const size_t i = (size_t(game->FrameHeight() - 1 - p.y) * width + p.x) * 4;
        return Rgba{running[i], running[i + 1], running[i + 2], running[i + 3]};
    };

    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(GameStateManager::paused);
    // Taken after the frame in which Escape was handled, so whatever that frame counted does not
    // disturb the comparison below.
    const int updatesWhenPaused = PauseProbe::updates;
    game->RunFrames(30, 16);
    EXPECT_EQ(PauseProbe::updates, updatesWhenPaused);
    EXPECT_GE(PauseProbe::pausedUpdates, 29);
    ASSERT_TRUE(GameStateManager::FindObjectByName("continue"));
    game->SaveScreenshot("PauseMenu_Open");

    // The panel covers the level below the buttons, and the Resume button is drawn: the
    // dark panel differs from the dark sky by a little everywhere, so squares are compared.
    const auto meanDifference = [&](SDL_Point c, int half) {
        // With half = 20 the square has 41 * 41 = 1681 pixels. The division drops the remainder,
        // so a result above 30 means a mean of at least 31 over the three channels together.
        long sum = 0;
        for (int y = c.y - half; y <= c.y + half; ++y)
            for (int x = c.x - half; x <= c.x + half; ++x)
                sum += Difference(game->Pixel(x, y), before({x, y}));
        return sum / ((2 * half + 1) * (2 * half + 1));
    };
    // Read after the 30 paused frames, so the panel has had time to reach its place.
    const SDL_Point resume = PixelOf(WorldOf("continue"));
    const SDL_Point panel = PixelOf(WorldOf("PauseMenu") + glm::vec3(-5.0f, 10.0f, 0.0f));
    EXPECT_GT(meanDifference(resume, 20), 30);
    EXPECT_GT(meanDifference(panel, 20), 30);

    // The pointer over Resume lights it; a click resumes the level.
    game->MoveMouse(resume.x, resume.y);
    game->RunFrames(3, 16);
    EXPECT_EQ(AlphaOf("light_continue"), 1.0f);
    game->SaveScreenshot("PauseMenu_ResumeLit");
    game->ClickMouse(SDL_BUTTON_LEFT, true);
    game->RunFrames(1, 16);
    game->ClickMouse(SDL_BUTTON_LEFT, false);
    // The press alone resumes, within one frame and before the release is seen by another. The
    // buttons and the pointer go at once, while the panel still needs time to close.
    EXPECT_FALSE(GameStateManager::paused);
    EXPECT_FALSE(GameStateManager::FindObjectByName("continue"));
    EXPECT_FALSE(GameStateManager::FindObjectByName("mouse"));

    game->RunFrames(25, 16);
    EXPECT_EQ(menu->state, PauseMenuState::Closed);
    // 25 frames have run since. Asking for more than 20 updates leaves some room while still
    // proving that the level runs every few frames at least.
    EXPECT_GT(PauseProbe::updates, updatesWhenPaused + 20);
    // A spot that the closed panel would cover if it were still drawn at its position. It is
    // compared with the frame from before the pause, with a small tolerance.
    const SDL_Point after = PixelOf(WorldOf("PauseMenu") + glm::vec3(0.0f, 6.0f, 0.0f));
    EXPECT_LT(Difference(game->Pixel(after.x, after.y), before(after)), 8) << "the panel is hidden again";
    game->SaveScreenshot("PauseMenu_Resumed");
}

TEST_F(PauseMenuInWindow, TheSoundPanelOpensFromTheOptions)
{
    Tap(SDL_SCANCODE_ESCAPE);
    game->RunFrames(25, 16);
    // The builders are called directly, so this test is about drawing the panels in the real
    // window and not about clicks. The two frames after each change let the new objects be drawn
    // before the screenshot.
    menu->ShowOptionButtons();
    menu->ShowSoundPanel();
    game->RunFrames(2, 16);
    EXPECT_TRUE(GameStateManager::FindObjectByName("s_music"));
    game->SaveScreenshot("PauseMenu_SoundPanel");
    menu->ShowResolutionPanel();
    game->RunFrames(2, 16);
    game->SaveScreenshot("PauseMenu_ResolutionPanel");
    // Escape must also close the menu with a panel open, and the one frame inside Tap is enough to
    // end the pause.
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(GameStateManager::paused);
}
