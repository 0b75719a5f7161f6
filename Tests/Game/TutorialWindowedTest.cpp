// The tutorial played through the real window, frame loop, physics and drawing: the
// hero runs and jumps its steps and pits, shoots, earns the jelly and bounces up the
// cliff on it, walks into the ship and flies off into level 1-1. The frames on the way
// are kept as screenshots.
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameState.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"
#include "Game/World/Props/Hologram.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    constexpr int TutorialState = 4;
    constexpr int Level1_1State = 5;
    // Where the tutorial asks for what (its level file puts things there).
    constexpr float PitJumps[] = {66.0f, 328.0f, 438.0f, 452.5f};
    constexpr float ShootingSpot = 148.0f;
    constexpr float JellyGiftX = 236.0f;
    constexpr float CliffFace = 262.0f;
    constexpr float CliffTop = 8.0f;
    constexpr float ShipCallX = 582.0f;
}

class TutorialInTheWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameStateManager::currentState = TutorialState;
        game = std::make_unique<GameHarness>("");
        if (!game->HasWindow())
            GTEST_SKIP() << "no display";
        LoadGameResources();
        GameStateManager::LoadLevel("default");
        GameStateManager::CurrentState()->Initialize();
        FindHero();
    }
    void TearDown() override
    {
        game.reset();
        GameStateManager::currentState = 0;
    }

    void FindHero()
    {
        hero = GameStateManager::FindObjectByName("player");
        ASSERT_NE(hero, nullptr);
        movement = dynamic_cast<player_movement_comp*>(hero->FindComponent("player_movement_comp"));
        shoot = dynamic_cast<player_shoot_comp*>(hero->FindComponent("player_shoot_comp"));
        body = dynamic_cast<Engine::physics::RigidBody*>(hero->FindComponent("RigidBody"));
        ASSERT_TRUE(movement && shoot && body);
    }

    glm::vec3 HeroAt() const { return hero->transform->localPosition; }
    void Frames(int n) { game->RunFrames(n, 1); }

    template <typename Condition>
    bool FramesUntil(int limit, Condition done)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    void Jump()
    {
        game->PressKey(SDL_SCANCODE_SPACE);
        Frames(1);
        game->ReleaseKey(SDL_SCANCODE_SPACE);
    }

    // Holds D until the hero passes `x`: it jumps at the level's pits and wherever a
    // step stops it. False when it did not get there.
    bool RunTo(float x, int limit = 3000)
    {
        game->HoldKey(SDL_SCANCODE_D, true);
        float lastX = HeroAt().x;
        int stuck = 0;
        for (int i = 0; i < limit && HeroAt().x < x; ++i)
        {
            const float at = HeroAt().x;
            bool jump = false;
            for (float pit : PitJumps)
                jump = jump || (lastX < pit && at >= pit);
            stuck = at - lastX < 0.05f ? stuck + 1 : 0;
            lastX = at;
            if ((jump || stuck > 3) && movement->grounded)
            {
                Jump();
                stuck = 0;
            }
            else
                Frames(1);
        }
        game->HoldKey(SDL_SCANCODE_D, false);
        return HeroAt().x >= x;
    }

    // The window pixel over a world point.
    void PointAt(float x, float y)
    {
        Engine::Camera* camera = GraphicsManager::currentCamera;
        const float unitsPerPixel = camera->ScaleModication / float(ScreenWidth);
        const glm::vec2 c(camera->transform->localPosition);
        game->MoveMouse(ScreenWidth / 2 + int((x - c.x) / unitsPerPixel),
                        ScreenHeight / 2 - int((y - c.y) / unitsPerPixel));
    }

    std::vector<Engine::GameObject*> Tagged(const std::string& tag) const
    {
        std::vector<Engine::GameObject*> found;
        GameStateManager::FindObjectsByTag(found, tag);
        return found;
    }

    // A drawn level: hardly any black, and many colours (sky, hills, ground, props).
    void ExpectALevelOnScreen(const std::string& shot) const
    {
        int dark = 0;
        std::set<int> colours;
        for (int y = 0; y < game->FrameHeight(); y += 8)
            for (int x = 0; x < game->FrameWidth(); x += 8)
            {
                const Rgba p = game->Pixel(x, y);
                dark += (p.r + p.g + p.b < 12) ? 1 : 0;
                colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
            }
        const int samples = (game->FrameHeight() / 8) * (game->FrameWidth() / 8);
        EXPECT_LT(dark, samples / 20) << shot << ": no empty black areas";
        EXPECT_GT(colours.size(), 40u) << shot;
    }

    std::unique_ptr<GameHarness> game;
    Engine::GameObject* hero = nullptr;
    player_movement_comp* movement = nullptr;
    player_shoot_comp* shoot = nullptr;
    Engine::physics::RigidBody* body = nullptr;
};

TEST_F(TutorialInTheWindow, TheHeroRunsJumpsShootsEarnsTheJellyClimbsOnItAndLeavesInTheShip)
{
    // The start: the hero on the floor, the walking hint opening as it comes near.
    Frames(5);
    ASSERT_TRUE(FramesUntil(60, [&] { return movement->grounded; }));
    game->SaveScreenshot("Tutorial_1_Start");
    ExpectALevelOnScreen("start");
    ASSERT_TRUE(RunTo(-8.0f));
    Frames(90);
    bool hintOpen = false;
    for (Engine::GameObject* object : GameStateManager::objects)
        if (auto* hint = dynamic_cast<Hologram*>(object->FindComponent("Hologram")); hint && hint->Mode == 0)
            hintOpen = hint->state == Hologram::Idle;
    EXPECT_TRUE(hintOpen) << "the A/D hint opened";
    game->SaveScreenshot("Tutorial_2_Hint");

    // Up the steps and over the spiked pit.
    ASSERT_TRUE(RunTo(ShootingSpot)) << "stopped at " << HeroAt().x << ", " << HeroAt().y;
    EXPECT_NEAR(HeroAt().y, 0.0f, 0.1f);

    // Shots at the flyer ahead; no jelly yet.
    PointAt(HeroAt().x + 14.0f, 7.5f);
    Frames(2);
    for (int shot = 0; shot < 3; ++shot)
    {
        game->ClickMouse(SDL_BUTTON_LEFT, true);
        Frames(1);
        game->ClickMouse(SDL_BUTTON_LEFT, false);
        Frames(13);
    }
    EXPECT_FALSE(Tagged("normal_bullet").empty()) << "the shots fly";
    game->SaveScreenshot("Tutorial_3_Shoots");
    game->ClickMouse(SDL_BUTTON_RIGHT, true);
    Frames(20);
    game->ClickMouse(SDL_BUTTON_RIGHT, false);
    EXPECT_TRUE(Tagged("sticky_bullet").empty()) << "no jelly before the gift";
    EXPECT_EQ(shoot->max_amout_of_sticky_bullets, -1);

    // The gift, then a jelly stuck low on the cliff face to bounce up on.
    ASSERT_TRUE(RunTo(JellyGiftX + 1.0f));
    EXPECT_GT(shoot->max_amout_of_sticky_bullets, 0) << "the jelly is earned";
    ASSERT_TRUE(RunTo(CliffFace - 5.0f));
    Frames(20);
    PointAt(CliffFace - 0.2f, 1.0f);
    Frames(2);
    game->ClickMouse(SDL_BUTTON_RIGHT, true);
    Frames(2);
    game->ClickMouse(SDL_BUTTON_RIGHT, false);
    ASSERT_EQ(Tagged("sticky_bullet").size(), 1u);
    auto* jelly = dynamic_cast<sticky_bullet_logic_comp*>(Tagged("sticky_bullet").front()->FindComponent("sticky_bullet_logic_comp"));
    ASSERT_NE(jelly, nullptr);
    ASSERT_TRUE(FramesUntil(90, [&] { return jelly->stuck; })) << "it sticks to the cliff";
    game->SaveScreenshot("Tutorial_4_JellyOnTheCliff");
    game->HoldKey(SDL_SCANCODE_D, true);
    ASSERT_TRUE(FramesUntil(90, [&] { return body->velocity.y > 20.0f; })) << "the jelly throws the hero up";
    EXPECT_TRUE(FramesUntil(180, [&] {
        return std::fabs(HeroAt().y - CliffTop) < 0.05f && std::fabs(body->velocity.y) < 1.0f &&
               HeroAt().x > CliffFace + 1.0f;
    })) << "it lands on top of the cliff; hero at " << HeroAt().x << ", " << HeroAt().y;
    game->HoldKey(SDL_SCANCODE_D, false);
    game->SaveScreenshot("Tutorial_5_OnTheCliff");

    // Over the water and the chasm to the ship.
    ASSERT_TRUE(RunTo(ShipCallX - 6.0f)) << "stopped at " << HeroAt().x << ", " << HeroAt().y;
    EXPECT_NEAR(HeroAt().y, 0.0f, 0.1f);
    game->SaveScreenshot("Tutorial_6_TheShip");
    ExpectALevelOnScreen("ship");

    // Into the ship and away: the next level comes.
    game->HoldKey(SDL_SCANCODE_D, true);
    ASSERT_TRUE(FramesUntil(120, [&] { return InputManager::inputLocked; })) << "the ending takes over";
    game->HoldKey(SDL_SCANCODE_D, false);
    bool flying = false;
    ASSERT_TRUE(FramesUntil(1500, [&] {
        if (!flying && GameStateManager::currentState == TutorialState && HeroAt().x > 612.0f)
        {
            flying = true;
            game->SaveScreenshot("Tutorial_7_FliesOff");
        }
        return GameStateManager::currentState == Level1_1State;
    })) << "the ship's flight leads to 1-1";
    EXPECT_TRUE(flying);
    Frames(60);
    FindHero();
    EXPECT_FALSE(InputManager::inputLocked) << "the new level gives the controls back";
    game->SaveScreenshot("Tutorial_8_Level1_1");
    ExpectALevelOnScreen("1-1");
}
