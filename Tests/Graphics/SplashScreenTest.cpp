// The start-up splash under a virtual display: the logos fade while the lists load,
// then the press-start picture waits for Space.
#include "GraphicsTestSupport.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/StartupScreens.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

namespace
{
    int soundListLoads = 0;
}

TEST(SplashScreen, FadesBothLogosLoadingTheListsThenEndsOnSpace)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    soundListLoads = 0;
    StartupScreens::loadSoundLists = [] { ++soundListLoads; };
    InputManager::inputLocked = true;
    game.PressKey(SDL_SCANCODE_SPACE); // waits in the event queue until the press-start picture reads input

    StartupScreens::RunSplashScreen();
    StartupScreens::loadSoundLists = nullptr;

    EXPECT_EQ(soundListLoads, 1);
    EXPECT_NE(Engine::TextureLoader::FindAnimation("LoadG"), nullptr) << "the animation list loaded on the way";
    EXPECT_TRUE(InputManager::inputLocked) << "input stays locked until the first level is read";

    Engine::GameObject* camera = GameStateManager::FindObjectByName("Camera");
    Engine::GameObject* background = GameStateManager::FindObjectByName("bg");
    Engine::GameObject* logo = GameStateManager::FindObjectByName("logo_norvale");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(GraphicsManager::worldCamera, camera->GetComponent<Engine::Camera>());
    EXPECT_FLOAT_EQ(GraphicsManager::worldCamera->ScaleModication, 5.0f);

    Engine::Sprite* logoSprite = logo->GetComponent<Engine::Sprite>();
    EXPECT_EQ(logoSprite->texture, Engine::TextureLoader::FindTexture("press_space"));
    EXPECT_LE(logoSprite->color->a, 0.0f);
    EXPECT_LE(background->GetComponent<Engine::Sprite>()->color->a, 0.0f);
    EXPECT_EQ(logo->transform->worldPosition, glm::vec3(0.0f, -0.9f, -0.1f));
    EXPECT_EQ(logo->transform->worldScale, glm::vec3(1.0f, 0.3f, 0.0f));

    // The first level load takes the splash objects away like any others.
    StartupScreens::BuildLoadingScreen();
    GameStateManager::LoadLevel("does/not/exist.json");
    EXPECT_EQ(GameStateManager::FindObjectByName("logo_norvale"), nullptr);
    EXPECT_NE(GraphicsManager::hudCamera, nullptr);
    // A level without a camera leaves the world slot to the loading camera that took it.
    EXPECT_EQ(GraphicsManager::worldCamera, GraphicsManager::hudCamera);
}

TEST(SplashScreen, ClosingTheWindowEndsThePressStartWait)
{
    GameHarness game("", false);
    ASSERT_TRUE(game.HasWindow());
    Engine::TextureLoader::LoadShaders();
    game.Quit(); // no Space ever comes
    StartupScreens::RunSplashScreen();
    EXPECT_TRUE(InputManager::quit);
}
