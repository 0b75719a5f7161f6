// The front end in the real window under a virtual display: the game starts in the main
// menu, the mouse opens the other screens and comes back, Start Game fades out before the
// tutorial, and Exit ends the run. Screenshots of the menu, its options panel and the
// level select go to Tests/Artifacts/.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>
#include <memory>

namespace
{
    // The screens' cameras show 65 units across the 1280-pixel window, centred on the origin.
    constexpr float PixelsPerUnit = 1280.0f / 65.0f;

    // Where the level files put the things the tests click.
    const glm::vec2 StartGame{-20.0f, 6.0f};
    const glm::vec2 SelectLevel{-20.0f, 1.8f};
    const glm::vec2 Options{-20.0f, -2.4f};
    const glm::vec2 Controls{-20.0f, -6.6f};
    const glm::vec2 Credits{-20.0f, -10.8f};
    const glm::vec2 Exit{-20.0f, -15.0f};
    const glm::vec2 Yes{4.0f, -1.5f};
    const glm::vec2 SelectMenu{0.0f, -14.5f};
    const glm::vec2 ControlsMenu{24.0f, -15.5f};

    class FrontEndInWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            game = std::make_unique<GameHarness>("", true);
            ASSERT_TRUE(game->HasWindow());
            // What the start-up screens load before the first screen is entered.
            Engine::TextureLoader::LoadShaders();
            Engine::TextureLoader::LoadAnimations();
            GameStateManager::currentState = 0;
            GameStateManager::LoadLevel("default");
            GameStateManager::CurrentState()->Initialize();
            game->RunFrames(2);
        }

        void TearDown() override { game.reset(); }

        static glm::ivec2 Pixel(glm::vec2 world)
        {
            return {640 + int(std::lround(world.x * PixelsPerUnit)), 360 - int(std::lround(world.y * PixelsPerUnit))};
        }

        void PointAt(glm::vec2 world)
        {
            const glm::ivec2 p = Pixel(world);
            game->MoveMouse(p.x, p.y);
            game->RunFrames(1);
        }

        void ClickAt(glm::vec2 world)
        {
            PointAt(world);
            game->ClickMouse(SDL_BUTTON_LEFT, true);
            game->RunFrames(1);
            game->ClickMouse(SDL_BUTTON_LEFT, false);
            game->RunFrames(1);
        }

        // Summed brightness of a square of the last frame around a world point.
        long Brightness(glm::vec2 world, int half = 20) const
        {
            const glm::ivec2 c = Pixel(world);
            long sum = 0;
            for (int y = c.y - half; y <= c.y + half; ++y)
                for (int x = c.x - half; x <= c.x + half; ++x)
                {
                    const Rgba p = game->Pixel(x, y);
                    sum += p.r + p.g + p.b;
                }
            return sum;
        }

        std::unique_ptr<GameHarness> game;
    };
}

TEST_F(FrontEndInWindow, TheGameStartsInTheMainMenuAndHoverLightsAButton)
{
    EXPECT_EQ(GameStateManager::currentState, 0);
    PointAt({0.0f, -17.0f});
    const long plain = Brightness(Credits);
    game->SaveScreenshot("menu_main");
    PointAt(Credits + glm::vec2(3.0f, 0.0f));
    EXPECT_GT(Brightness(Credits), plain) << "the highlight lies over the hovered button";
}

TEST_F(FrontEndInWindow, OptionsShowTheirPanelInPlace)
{
    const glm::vec2 musicBar{17.0f, 3.2f};
    const long before = Brightness(musicBar, 40);
    ClickAt(Options);
    EXPECT_EQ(GameStateManager::currentState, 0);
    PointAt({26.4f, 3.2f}); // the music speaker glows under the pointer
    game->SaveScreenshot("menu_options");
    EXPECT_NE(Brightness(musicBar, 40), before) << "the music bar appears";
}

TEST_F(FrontEndInWindow, SelectLevelOpensTheLevelSelectAndItsMenuCardComesBack)
{
    ClickAt(SelectLevel);
    ASSERT_EQ(GameStateManager::currentState, 1);
    PointAt({22.0f, -14.0f});
    game->SaveScreenshot("menu_select_level");
    ClickAt(SelectMenu);
    EXPECT_EQ(GameStateManager::currentState, 0);
}

TEST_F(FrontEndInWindow, StartGameFadesOutBeforeTheTutorial)
{
    const long lit = Brightness({0.0f, 0.0f}, 200);
    ClickAt(StartGame);
    game->RunFrames(60);
    EXPECT_EQ(GameStateManager::currentState, 0) << "still fading";
    EXPECT_LT(Brightness({0.0f, 0.0f}, 200), lit * 6 / 10) << "the screen darkens";
    game->RunFrames(45);
    EXPECT_EQ(GameStateManager::currentState, 4) << "the tutorial once the fade is done";
}

TEST_F(FrontEndInWindow, EscapeLeavesTheCreditsAndMenuLeavesTheControls)
{
    ClickAt(Credits);
    ASSERT_EQ(GameStateManager::currentState, 3);
    game->RunFrames(30);
    game->SaveScreenshot("menu_credits");
    game->PressKey(SDL_SCANCODE_ESCAPE);
    game->RunFrames(1);
    game->ReleaseKey(SDL_SCANCODE_ESCAPE);
    game->RunFrames(1);
    EXPECT_EQ(GameStateManager::currentState, 0);

    ClickAt(Controls);
    ASSERT_EQ(GameStateManager::currentState, 10);
    PointAt(ControlsMenu + glm::vec2(1.0f, 0.5f));
    game->SaveScreenshot("menu_controls");
    ClickAt(ControlsMenu);
    EXPECT_EQ(GameStateManager::currentState, 0);
}

TEST_F(FrontEndInWindow, ExitAsksAndYesEndsTheRun)
{
    ClickAt(Exit);
    EXPECT_TRUE(Application::running);
    PointAt(Yes);
    game->SaveScreenshot("menu_exit_question");
    game->ClickMouse(SDL_BUTTON_LEFT, true);
    game->RunFrames(1);
    EXPECT_FALSE(Application::running) << "the run loop stops after this frame";
}

TEST_F(FrontEndInWindow, TheOptionsScreenOpensItsPanelAndItsMenuButtonComesBack)
{
    // No screen leads here; it is entered directly.
    GameStateManager::ChangeState(2);
    GameStateManager::CurrentState()->Initialize();
    game->RunFrames(40);
    game->SaveScreenshot("menu_options_screen");
    ClickAt({9.0f, -8.0f});
    EXPECT_EQ(GameStateManager::currentState, 0);
}
