// The hero in its test level, through the real window, frame loop, physics and drawing,
// driven with keys and the mouse.
#include "Engine/Audio/NewAudioManager.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Blob/Blob.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/bullet_logic_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // The hero's test room is the sandbox state's level, so the editor's level list reaches it.
    const char* const HeroLevel = "Resources/JSON/Demos/SandBoxDemo.json";
    // Set as the current state before the harness starts, and put back to 0 in TearDown so that
    // later tests don't inherit it.
    constexpr int SandBoxState = 12;
    // Where the level puts things.
    constexpr float FloorTop = -8.0f;
    // These heights and places repeat what the level file holds, so moving a piece there means
    // changing them here. The hero's position is at its feet: standing on the floor it reads about
    // -8, not -8 plus half its height.
    constexpr float PlatformTop = -1.0f;
    const glm::vec2 CheckpointAt{-8.0f, 0.0f};
    constexpr float WallLeftFace = -19.0f;
}

class HeroInItsLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        GameStateManager::currentState = SandBoxState;
        game = std::make_unique<GameHarness>("");
        if (!game->HasWindow())
            GTEST_SKIP() << "no display";
        // As the game's start does before the first level.
        LoadGameResources();
        GameStateManager::LoadLevel(HeroLevel);
        hero = GameStateManager::FindObjectByName("player");
        ASSERT_NE(hero, nullptr);
        movement = dynamic_cast<player_movement_comp*>(hero->FindComponent("player_movement_comp"));
        life = dynamic_cast<player_life_system_comp*>(hero->FindComponent("player_life_system_comp"));
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(life, nullptr);
    }
    void TearDown() override
    {
        game.reset();
        GameStateManager::currentState = 0;
    }

    void Frames(int n) { game->RunFrames(n, 1); }
    // Read anew at each call, so it can be used inside a condition that runs once a frame.
    glm::vec3 HeroAt() const { return hero->transform->localPosition; }
    // The window pixel over a world point.
    void PointAt(float x, float y)
    {
        Engine::Camera* camera = GraphicsManager::currentCamera;
        // ScaleModication is the width of the view in world units, and the same factor serves for
        // y. With a view 40 units wide in a window of 1280 pixels, one pixel is 1/32 unit, so a
        // point 4 units right of the camera lies 128 pixels right of the centre. The result holds
        // for the camera's present place; once the camera moves, the same pixel means another
        // point.
        const float unitsPerPixel = camera->ScaleModication / float(ScreenWidth);
        const glm::vec2 c(camera->transform->localPosition);
        game->MoveMouse(ScreenWidth / 2 + int((x - c.x) / unitsPerPixel), ScreenHeight / 2 - int((y - c.y) / unitsPerPixel));
    }

    // Runs until the condition holds, at most `limit` frames; false when it never did.
    template <typename Condition>
    bool FramesUntil(int limit, Condition done)
    {
        // The condition is asked before each frame and once more after the last, so one that
        // already holds costs no frame, and a limit of 60 asks at most 61 times. Conditions may
        // therefore gather data as they go, as the jump test does.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    // Where a world point is drawn, in window pixels.
    glm::ivec2 OnScreen(float x, float y) const
    {
        Engine::Camera* camera = GraphicsManager::currentCamera;
        // The inverse of the factor in PointAt; both must change together, or the tests would aim
        // at one place and count pixels at another.
        const float pixelsPerUnit = float(ScreenWidth) / camera->ScaleModication;
        const glm::vec2 c(camera->transform->localPosition);
        return {ScreenWidth / 2 + int((x - c.x) * pixelsPerUnit), ScreenHeight / 2 - int((y - c.y) * pixelsPerUnit)};
    }

    // Pixels of a colour kind in a square of the last frame around a world point.
    template <typename Kind>
    int CountAround(glm::vec2 world, int halfSize, Kind kind) const
    {
        // The square has 2 * halfSize + 1 pixels a side. A half size of 40 gives 81 x 81 = 6561
        // pixels, so the 1500 asked of the hero is a bit under a quarter of them.
        const glm::ivec2 centre = OnScreen(world.x, world.y);
        int n = 0;
        for (int y = centre.y - halfSize; y <= centre.y + halfSize; ++y)
            for (int x = centre.x - halfSize; x <= centre.x + halfSize; ++x)
                n += kind(game->Pixel(x, y)) ? 1 : 0;
        return n;
    }

    // The hero's body is cyan, a jelly green.
    static bool HeroColour(Rgba p) { return p.r < 140 && p.g > 150 && p.b > 140 && std::abs(p.g - p.b) < 45; }
    // The two kinds overlap where green leads blue by 31 to 44: (0, 200, 160) counts as both. Each
    // count is therefore taken around a place where one of the two is expected.
    static bool JellyColour(Rgba p) { return p.r < 140 && p.g > 120 && p.g > p.b + 30; }
    // The square is centred 0.8 above the feet, the same height from which the shots are aimed.
    int HeroPixels() const { return CountAround({HeroAt().x, HeroAt().y + 0.8f}, 40, HeroColour); }

    Engine::physics::RigidBody* Body() const
    {
        return dynamic_cast<Engine::physics::RigidBody*>(hero->FindComponent("RigidBody"));
    }
    std::string BodyAnimation() const
    {
        auto* skeleton = dynamic_cast<Engine::SkeletonRenderable*>(hero->FindComponent("SkeletonRenderable"));
        // An empty name for a missing skeleton makes the comparison fail with a readable message
        // instead of crashing.
        return skeleton ? skeleton->currentAnimation : "";
    }
    std::vector<Engine::GameObject*> Tagged(const std::string& tag) const
    {
        std::vector<Engine::GameObject*> found;
        GameStateManager::FindObjectsByTag(found, tag);
        return found;
    }

    std::unique_ptr<GameHarness> game;
    Engine::GameObject* hero = nullptr;
    player_movement_comp* movement = nullptr;
    player_life_system_comp* life = nullptr;
};

TEST_F(HeroInItsLevel, RunsJumpsLandsAndFiresTowardsThePointer)
{
    ASSERT_TRUE(FramesUntil(60, [&] { return std::fabs(HeroAt().y - FloorTop) < 0.05f; })) << "it settles on the floor";
    // Reaching the height is not yet standing; these frames let the landing settle before the
    // grounded flag and the picture are checked.
    Frames(12);
    EXPECT_TRUE(movement->grounded);
    EXPECT_GT(HeroPixels(), 1500) << "the hero is drawn where it stands";
    game->SaveScreenshot("Hero_1_Stands");

    const glm::vec3 start = HeroAt();
    game->HoldKey(SDL_SCANCODE_A, true);
    Frames(30);
    EXPECT_TRUE(BodyAnimation() == "Run Forward" || BodyAnimation() == "Run Backwards") << BodyAnimation();
    game->HoldKey(SDL_SCANCODE_A, false);
    // 30 frames at the default speed of 0.3 are 9 units to the left, and the narrow tolerance also
    // shows that nothing blocked the way.
    EXPECT_NEAR(HeroAt().x, start.x - 30 * 0.3f, 0.05f);
    Frames(1);
    EXPECT_GT(HeroPixels(), 1500);
    EXPECT_LT(CountAround({start.x, start.y + 0.8f}, 30, HeroColour), 50) << "and no longer where it was";
    game->SaveScreenshot("Hero_2_Runs");

    game->PressKey(SDL_SCANCODE_SPACE);
    Frames(1);
    // The key is down for exactly one frame, enough to take off.
    game->ReleaseKey(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(movement->grounded);
    float apex = HeroAt().y;
    bool apexShot = false, jumpShown = false, fallShown = false;
    ASSERT_TRUE(FramesUntil(120, [&] {
        jumpShown = jumpShown || BodyAnimation() == "Jump";
        fallShown = fallShown || BodyAnimation() == "Falling";
        // True for the first time in the frame after the peak: with heights 1, 2, 3, 2.9 the
        // picture is taken at 2.9. The flag keeps it to one picture. The animation names are
        // gathered every frame because each shows during just a part of the flight.
        if (HeroAt().y < apex && !apexShot)
        {
            game->SaveScreenshot("Hero_3_Jumps");
            apexShot = true;
        }
        apex = std::max(apex, HeroAt().y);
        return movement->grounded;
    })) << "it comes down and lands";
    EXPECT_GT(apex - FloorTop, 2.0f);
    // Together with the check above, the peak has to lie between 2 and 7 units over the floor. The
    // second test needs this bound, since there the jelly has to be the way up.
    EXPECT_LT(apex, PlatformTop) << "the high platform is out of jumping reach";
    EXPECT_TRUE(jumpShown);
    EXPECT_TRUE(fallShown);
    // The fall sampler compares heights one sample window apart, so the window the
    // landing falls in still reads as falling; one whole window later the hero stands.
    Frames(2 * (player_movement_comp::SamplePeriod + 1) + 1);
    EXPECT_NEAR(HeroAt().y, FloorTop, 0.05f);
    EXPECT_FALSE(movement->jumpUsed);
    EXPECT_EQ(BodyAnimation(), "Idle");
    game->SaveScreenshot("Hero_4_Lands");

    // Three clicks at the pointer, up and to the right.
    const glm::vec2 pointer(15.0f, 2.0f);
    // Aimed before the loop, so the first 13 frames also give the hero time to turn towards the
    // pointer.
    PointAt(pointer.x, pointer.y);
    std::vector<Engine::GameObject*> bullets;
    for (int shot = 0; shot < 3; ++shot)
    {
        Frames(13); // more than 200 ms apart
        game->ClickMouse(SDL_BUTTON_LEFT, true);
        Frames(1);
        game->ClickMouse(SDL_BUTTON_LEFT, false);
        Frames(1);
        const std::vector<Engine::GameObject*> now = Tagged("normal_bullet");
        // The count grows by one per click just as long as the earlier bullets are still flying,
        // so the three shots have to be done before the first one reaches the wall. The next line
        // takes the last entry as the newest.
        ASSERT_EQ(now.size(), bullets.size() + 1) << "one bullet per click";
        bullets.push_back(now.back());
    }
    // The hero's picture faces left at scale 1, so -1 is the mirrored one that faces right.
    EXPECT_EQ(hero->transform->localScale.x, -1.0f) << "it turned to aim right";
    // From here on the name means the position and hides the member, so component lookups on the
    // hero belong above this line.
    const glm::vec3 hero = HeroAt();
    // The shot starts 0.8 above the feet: from a floor at -8 that is -7.2, so a pointer at height
    // 2 is 9.2 units up. Leaving out the 0.8 would tilt the expected direction.
    const glm::vec2 aim = glm::normalize(pointer - glm::vec2(hero.x, hero.y + 0.8f));
    for (Engine::GameObject* bullet : bullets)
    {
        auto* logic = dynamic_cast<bullet_logic_comp*>(bullet->FindComponent("bullet_logic_comp"));
        ASSERT_NE(logic, nullptr);
        // The tolerance takes in the whole-pixel rounding of the mouse position.
        EXPECT_NEAR(logic->direction.x, aim.x, 0.02f);
        EXPECT_NEAR(logic->direction.y, aim.y, 0.02f);
    }
    const glm::vec3 before = bullets.front()->transform->localPosition;
    Frames(5);
    const glm::vec3 moved = bullets.front()->transform->localPosition - before;
    // 5 frames at 0.6 units each are 3 units along the direction of flight, whatever the angle.
    EXPECT_NEAR(glm::length(glm::vec2(moved)), 5 * 0.6f, 0.05f);
    game->SaveScreenshot("Hero_5_Fires");

    // They fly until the right wall stops them.
    EXPECT_TRUE(FramesUntil(150, [&] { return Tagged("normal_bullet").empty(); }));
}

TEST_F(HeroInItsLevel, ClimbsAJellyOnTheWallToTheCheckpointThenDiesInTheWaterAndComesBack)
{
    ASSERT_TRUE(FramesUntil(60, [&] { return std::fabs(HeroAt().y - FloorTop) < 0.05f; }));
    // Walking 9 units to the left first brings the wall within reach of the throw.
    game->HoldKey(SDL_SCANCODE_A, true);
    Frames(30);
    game->HoldKey(SDL_SCANCODE_A, false);

    // A jelly thrown at the left wall, low down.
    PointAt(WallLeftFace, -7.0f);
    Frames(2);
    InputManager::mouseButtons = SDL_BUTTON_RMASK; // held: the window's own button state
    Frames(2);
    // Let go after two frames, and the check below wants a single jelly from them.
    InputManager::mouseButtons = 0;
    ASSERT_EQ(Tagged("sticky_bullet").size(), 1u);
    Engine::GameObject* jelly = Tagged("sticky_bullet").front();
    auto* logic = dynamic_cast<sticky_bullet_logic_comp*>(jelly->FindComponent("sticky_bullet_logic_comp"));
    // Further down the place is compared with the one noted here, so the jelly has to be stuck
    // before it is read.
    ASSERT_TRUE(FramesUntil(60, [&] { return logic->stuck; })) << "it sticks";
    EXPECT_EQ(logic->stage, sticky_bullet_logic_comp::Stuck);
    EXPECT_LT(jelly->transform->localPosition.x, WallLeftFace + 1.5f) << "against the wall";
    const glm::vec3 stuckAt = jelly->transform->localPosition;
    Frames(20);
    EXPECT_LT(glm::length(jelly->transform->localPosition - stuckAt), 0.6f) << "and stays there (it only sags)";
    // Of 51 x 51 = 2601 pixels, so nearly a quarter must be green.
    EXPECT_GT(CountAround(glm::vec2(stuckAt), 25, JellyColour), 600) << "drawn as a green blob";
    game->SaveScreenshot("Hero_6_JellyOnTheWall");

    // Walking into it from above its top line throws the hero up; once above the high
    // platform it steers over it and comes down on it.
    game->HoldKey(SDL_SCANCODE_A, true);
    ASSERT_TRUE(FramesUntil(60, [&] { return Body()->velocity.y > 20.0f; })) << "the jelly bounces the hero";
    // Released as soon as the bounce shows, so the hero rises without being steered further into
    // the wall.
    game->HoldKey(SDL_SCANCODE_A, false);
    // The bounce counts as the jump, so from here the hero can merely be steered.
    EXPECT_TRUE(movement->jumpUsed);
    // The half unit of clearance keeps the hero from running into the side of the platform when it
    // turns right.
    ASSERT_TRUE(FramesUntil(60, [&] { return HeroAt().y > PlatformTop + 0.5f; }));
    game->SaveScreenshot("Hero_7_Bounces");
    game->HoldKey(SDL_SCANCODE_D, true);
    ASSERT_TRUE(FramesUntil(60, [&] { return HeroAt().x > CheckpointAt.x - 0.5f; }));
    game->HoldKey(SDL_SCANCODE_D, false);
    // Three conditions together, because a hero flying past the right height would meet the second
    // one for a moment. The height is a parameter so that the platform and the floor share the
    // check.
    const auto resting = [&](float top) {
        return movement->grounded && std::fabs(HeroAt().y - top) < 0.05f && std::fabs(Body()->velocity.y) < 1.0f;
    };
    ASSERT_TRUE(FramesUntil(120, [&] { return resting(PlatformTop); }))
        << "it lands on the high platform; hero at " << HeroAt().x << ", " << HeroAt().y;
    Frames(5);
    // Asked again five frames later, so a touch that lasts one frame does not pass for a landing.
    EXPECT_TRUE(resting(PlatformTop));
    // Compared exactly: the respawn point has to be the checkpoint's own position, not the place
    // where the hero touched it.
    EXPECT_EQ(life->respawnPosition, glm::vec3(CheckpointAt, 0.0f)) << "it touched the checkpoint";
    game->SaveScreenshot("Hero_8_OnTheHighPlatform");

    // Off the platform's end and into the water.
    game->HoldKey(SDL_SCANCODE_D, true);
    ASSERT_TRUE(FramesUntil(60, [&] { return HeroAt().x > -2.0f; }));
    game->HoldKey(SDL_SCANCODE_D, false);
    // The hero must come to rest on the lower floor first; that way the death that follows belongs
    // to the water and not to the drop.
    ASSERT_TRUE(FramesUntil(120, [&] { return resting(FloorTop); }));
    game->HoldKey(SDL_SCANCODE_D, true);
    ASSERT_TRUE(FramesUntil(300, [&] { return life->dead; })) << "the water kills";
    game->HoldKey(SDL_SCANCODE_D, false);
    // Well short of the 70 death frames a life component is created with, so the animation is
    // still showing. The 80 frames allowed further down cover the rest.
    Frames(20);
    EXPECT_EQ(BodyAnimation(), "death") << "it falls in and shows its death";
    EXPECT_NE(GameStateManager::FindObjectByName("splash"), nullptr);
    game->SaveScreenshot("Hero_9_Dies");

    ASSERT_TRUE(FramesUntil(80, [&] { return !life->dead; }));
    // Just x is checked at this point: the checkpoint is at height 0 and the platform's top at -1,
    // so the hero still has a unit to fall. The height follows 30 frames later.
    EXPECT_NEAR(HeroAt().x, CheckpointAt.x, 1e-4f);
    EXPECT_EQ(life->currentLife, 100);
    Frames(30);
    EXPECT_NEAR(HeroAt().x, CheckpointAt.x, 1e-4f);
    EXPECT_NEAR(HeroAt().y, PlatformTop, 0.05f) << "back on the platform by the checkpoint";
    EXPECT_GT(HeroPixels(), 1500);
    game->SaveScreenshot("Hero_10_Respawns");
}
