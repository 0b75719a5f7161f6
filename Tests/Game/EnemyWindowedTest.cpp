// The three enemies in a small level through the real window, frame loop, physics and
// drawing: their skeletons show, and a bullet that reaches each one hurts it.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/Blarg.h"
#include "Game/Enemies/flashiBOI_comp.h"
#include "Game/Enemies/life_comp.h"
#include "Support/GameHarness.h"
#include "EnemyFixture.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
    // Ends in a slash because Skeleton appends the folder name straight to it.
    const char* const SpineFolder = "Resources/Textures/spine_resourses/enemies_spine/";
    // 40 units across the 1280-pixel window: 32 pixels a unit, the camera at the origin.
    constexpr float PixelsPerUnit = 32.0f;

    // The folder and the file name are separate arguments because they differ in case:
    // Skeleton("blarg", "Blarg") names the files blarg/Blarg.atlas and blarg/Blarg.json under
    // SpineFolder.
    Json::Value Skeleton(const std::string& folder, const std::string& name)
    {
        Json::Value section;
        section["Layer"] = 0;
        section["atlasFile"] = SpineFolder + folder + "/" + name + ".atlas";
        section["bskinName"] = "default";
        section["skelFile"] = SpineFolder + folder + "/" + name + ".json";
        return section;
    }

    // A coloured rectangle built from the default texture, with alpha fixed at 1. The colours
    // passed in must stay clearly brighter than LitPixels' threshold only where a rectangle is
    // meant to be counted.
    Json::Value Block(glm::vec3 at, glm::vec3 size, float r, float g, float b)
    {
        Json::Value c;
        c["ATransformComp"] = EnemyLevel::Transform(at, size);
        // A reference into `c`, so the writes below land in the object that is returned.
        Json::Value& sprite = c["Sprite"];
        sprite["AnimationName"] = "";
        sprite["Color"]["Ar"] = r;
        sprite["Color"]["Bg"] = g;
        sprite["Color"]["Cb"] = b;
        sprite["Color"]["Da"] = 1.0;
        sprite["Layer"] = 1;
        sprite["Space"] = 0;
        sprite["Texture"]["Name"] = "Default";
        sprite["Texture"]["Path"] = ".\\Resources\\Textures\\Default.png";
        return c;
    }

    // A floor, the hero well away to the left, a flying enemy over the floor's middle, a
    // rolling one on the floor and a flashing one on a post.
    std::string WriteEnemyLevel()
    {
        using namespace EnemyLevel;
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"] = Transform({0, 0, 10});
        camera["Camera"]["Name"] = "CameraGO";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        // Tied to PixelsPerUnit: 1280 pixels / 40 units = 32. Change one without the other and
        // LitPixels looks in the wrong places.
        camera["Camera"]["ScaleModication"] = 40.0;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);
        level["player"] = Object("player", "player", Block({-18, -6, 0}, {1, 2, 1}, 0.9f, 0.2f, 0.2f));
        // Centred at y = -8 and 4 high, so its top is at -8 + 2 = -6, the height at which the
        // roller and the flasher are placed.
        level["floor"] = Object("floor", "ground", Block({0, -8, 0}, {40, 4, 1}, 0.25f, 0.3f, 0.35f));

        Json::Value flyer;
        flyer["ATransformComp"] = Transform({-2, 3, 0}, {2, 2, 1});
        // The key alone asks for the component; the 0 carries no settings.
        flyer["Blarg"] = 0;
        flyer["SkeletonRenderable"] = Skeleton("blarg", "Blarg");
        level["Flyer"] = Object("Flyer", "dummy", flyer);

        Json::Value roller;
        roller["ATransformComp"] = Transform({9, -6, 0}, {1.5f, 1.5f, 1});
        roller["Armagedon"] = 0;
        roller["SkeletonRenderable"] = Skeleton("armagedon", "Armagedon");
        level["Roller"] = Object("Roller", "dummy", roller);

        Json::Value flasher;
        flasher["ATransformComp"] = Transform({-11, -6, 0}, {2, 2, 1});
        flasher["SkeletonRenderable"] = Skeleton("flashiboi", "FlashiBoi");
        flasher["flashiBOI_comp"] = 0;
        level["Flasher"] = Object("Flasher", "dummy", flasher);

        return Write(level, TempFolder() + "/EnemyRoom.json");
    }

    // Has the signature of flashiBOI_comp::getCursor. It reports no cursor and leaves both outputs
    // untouched, so the machine's real pointer can't influence the run.
    bool NoCursor(int&, int&) { return false; }
}

// SetUp builds the level and its colliders, Shoot puts a bullet on an enemy, and LitPixels judges
// from the window whether something is drawn there.
class EnemiesInALevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the harness exists, so that SDL finds it when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // No state: the level stands on its own.
        GameStateManager::currentState = -1;
        game = std::make_unique<GameHarness>("");
        // A skip here also skips the test body, but TearDown still runs, so it must cope with a
        // level that was never loaded.
        if (!game->HasWindow())
            GTEST_SKIP() << "no display";
        // Swapped in before the level is loaded and the first frame runs.
        flashiBOI_comp::getCursor = &NoCursor;
        Engine::TextureLoader::LoadShaders();
        GameStateManager::LoadLevel(WriteEnemyLevel());
        floor = GameStateManager::FindObjectByName("floor");
        flyer = GameStateManager::FindObjectByName("Flyer");
        roller = GameStateManager::FindObjectByName("Roller");
        flasher = GameStateManager::FindObjectByName("Flasher");
        // A fatal failure in SetUp keeps the test body from running, so the code below and the
        // test can use the four pointers without checks.
        ASSERT_TRUE(floor && flyer && roller && flasher);
        // Hovering in place, so that the shots below find it.
        if (auto* blarg = Part<Blarg>(flyer, "Blarg"))
            blarg->moveDistance = glm::vec3(0.0f);
        // The floor and the flying enemy's hit box, as a level's data gives them.
        floor->AddComponent("RigidBody");
        // The floor, the flyer and the flasher get a body and a collider here. The roller gets
        // neither from this fixture, although the test expects it to rest on the floor and be hit.
        floor->AddComponent("BoxCollider");
        flyer->AddComponent("RigidBody");
        flyer->AddComponent("BoxCollider");
        if (auto* box = dynamic_cast<Engine::physics::BoxCollider*>(flyer->FindComponent("BoxCollider")))
        {
            // The offset of 1.5 is half the height of 3, so the box stands on the flyer's position
            // instead of being centred on it. The test aims its shot at the flyer with the same
            // 1.5.
            box->Size = glm::vec3(2.5f, 3, 0);
            box->Offset = glm::vec3(0, 1.5f, 0);
            box->Gosth = true;
        }
        flasher->AddComponent("RigidBody");
        flasher->AddComponent("BoxCollider");
    }
    // Undoes the global changes of SetUp: the harness goes first, then the state number leaves -1
    // and the real cursor function returns.
    void TearDown() override
    {
        game.reset();
        GameStateManager::currentState = 0;
        flashiBOI_comp::getCursor = savedCursor;
    }

    // A shot like the hero's, without its flight: a moving ghost circle on `target`.
    Engine::GameObject* Shoot(Engine::GameObject* target, const std::string& tag, glm::vec2 offset)
    {
        // The name is the tag plus "Test", such as "normal_bulletTest". The test finds the bullets
        // again by these names, and two bullets with one tag share a name.
        Engine::GameObject* bullet = GameStateManager::CreateObjectWithTag(tag + "Test", tag);
        // The position is read once, at the call, so the target should have settled before it is
        // shot at.
        bullet->transform->localPosition = target->transform->localPosition + glm::vec3(offset, 0);
        bullet->transform->localScale = glm::vec3(0.5f, 0.5f, 0);
        bullet->AddComponent("RigidBody");
        dynamic_cast<Engine::physics::RigidBody*>(bullet->FindComponent("RigidBody"))->state = Engine::physics::Dynamic;
        bullet->AddComponent("CircleCollider");
        dynamic_cast<Engine::physics::CircleCollider*>(bullet->FindComponent("CircleCollider"))->Gosth = true;
        return bullet;
    }

    // Pixels in the window rectangle (world units) that are not background black.
    int LitPixels(glm::vec2 low, glm::vec2 high) const
    {
        int lit = 0;
        // The world origin is the window's centre, (640, 360). Window rows grow downwards, so the
        // high y gives the first row: low (-3.5, 3) and high (-0.5, 6.5) become columns 528 to 623
        // and rows 152 to 263.
        const int x0 = int(640 + low.x * PixelsPerUnit), x1 = int(640 + high.x * PixelsPerUnit);
        const int y0 = int(360 - high.y * PixelsPerUnit), y1 = int(360 - low.y * PixelsPerUnit);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const Rgba p = game->Pixel(x, y);
                // The sum of three channels, so very dark shades still count as background: (20,
                // 20, 20) gives exactly 60 and is not lit.
                if (p.r + p.g + p.b > 60)
                    ++lit;
            }
        return lit;
    }

    static Engine::SkeletonRenderable* SkeletonOf(Engine::GameObject* object)
    {
        return dynamic_cast<Engine::SkeletonRenderable*>(object->FindComponent("SkeletonRenderable"));
    }
    // The name finds the component and T only casts it, so the two must match; a wrong pair gives
    // null.
    template <typename T>
    static T* Part(Engine::GameObject* object, const char* type)
    {
        return dynamic_cast<T*>(object->FindComponent(type));
    }

    // Initialised when the fixture is constructed, before SetUp replaces the function, so it holds
    // the real one.
    bool (*savedCursor)(int&, int&) = flashiBOI_comp::getCursor;
    std::unique_ptr<GameHarness> game;
    // Borrowed from the level, not owned. The flasher's pointer outlives its object once the
    // charged shot lands.
    Engine::GameObject* floor = nullptr;
    Engine::GameObject* flyer = nullptr;
    Engine::GameObject* roller = nullptr;
    Engine::GameObject* flasher = nullptr;
};

TEST_F(EnemiesInALevel, SkeletonsShowAndBulletsHurt)
{
    // Time for the roller to settle and the animations to start before anything is measured.
    game->RunFrames(60, 16);
    for (Engine::GameObject* enemy : {flyer, roller, flasher})
    {
        SCOPED_TRACE(enemy->name);
        // Fatal, because the following lines dereference the skeleton.
        ASSERT_NE(SkeletonOf(enemy), nullptr);
        EXPECT_TRUE(SkeletonOf(enemy)->IsLoaded());
        EXPECT_EQ(enemy->tag, "enemy");
    }
    EXPECT_EQ(SkeletonOf(flyer)->currentAnimation, "Idle");
    EXPECT_EQ(SkeletonOf(roller)->currentAnimation, "Idle");
    EXPECT_EQ(SkeletonOf(flasher)->currentAnimation, "Idle");
    // The rolling enemy fell onto the floor's top and stands there.
    EXPECT_NEAR(roller->transform->localPosition.y, -6.0f, 0.3f);
    game->SaveScreenshot("Enemies_InTheirLevel");

    const glm::vec2 flyerAt(flyer->transform->localPosition);
    EXPECT_GT(LitPixels(flyerAt - glm::vec2(1.5f, 0.0f), flyerAt + glm::vec2(1.5f, 3.5f)), 400) << "the flying enemy is drawn";
    // A copy of the position, needed after the shot, when the flasher no longer exists to be
    // asked.
    const glm::vec2 flasherAt(flasher->transform->localPosition);
    // Subtracting -0.5 raises the lower edge to half a unit above the flasher's position. With the
    // flasher at y = -6 the rectangle starts at -5.5, clear of the floor, whose own colour would
    // otherwise be counted. The roller's rectangle uses 0.2 for the same reason.
    EXPECT_GT(LitPixels(flasherAt - glm::vec2(1.5f, -0.5f), flasherAt + glm::vec2(1.5f, 3.5f)), 400) << "the flashing enemy is drawn";
    const glm::vec2 rollerAt(roller->transform->localPosition);
    EXPECT_GT(LitPixels(rollerAt - glm::vec2(1.5f, -0.2f), rollerAt + glm::vec2(1.5f, 2.0f)), 400) << "the rolling enemy is drawn";

    // One shot at each: the flying enemy is stunned, the rolling one hurt, and a charged
    // shot ends the flashing one.
    Shoot(flyer, "normal_bullet", {0, 1.5f});
    Shoot(roller, "normal_bullet", {0, 1});
    Shoot(flasher, "powerful_bullet", {0, 0});
    // One frame is enough because each bullet is created already overlapping its target.
    game->RunFrames(1, 16);
    // Neither the level file nor SetUp adds a life_comp to these enemies, so this also shows that
    // they have one at run time.
    EXPECT_EQ(Part<life_comp>(flyer, "life_comp")->life, 90);
    EXPECT_EQ(Part<Blarg>(flyer, "Blarg")->state, Blarg::Stunned);
    EXPECT_EQ(Part<life_comp>(roller, "life_comp")->life, 75);
    // Asks the manager about the pointer instead of reading through it, since its object should be
    // gone.
    EXPECT_FALSE(GameStateManager::IsLive(flasher));

    // Loops until the name is no longer found, because both normal bullets share one. Bullets left
    // in place could go on touching the enemies during the frames below.
    for (const char* tag : {"normal_bulletTest", "powerful_bulletTest"})
        while (Engine::GameObject* bullet = GameStateManager::FindObjectByName(tag))
            GameStateManager::DestroyObject(bullet);
    game->RunFrames(3, 16);
    EXPECT_EQ(SkeletonOf(flyer)->currentAnimation, "Damage");
    EXPECT_EQ(SkeletonOf(roller)->currentAnimation, "Damage");
    game->SaveScreenshot("Enemies_Hit");
    // The same rectangle that held more than 400 lit pixels before the shot.
    EXPECT_LT(LitPixels(flasherAt - glm::vec2(1.5f, -0.5f), flasherAt + glm::vec2(1.5f, 3.5f)), 40) << "the flashing enemy is gone";
}
