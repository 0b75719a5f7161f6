// The first boss in a small arena through the real window, frame loop, physics and
// drawing: asleep, woken as the hero's trigger does it, creeping and firing volleys
// whose bullets fly at the hero, hurt it and end on the ground.
#include "Support/LevelJson.h"
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Bosses/Boss_Logic_Hori.h"
#include "Game/Player/PlimclonevsPlayer.h"
#include "Support/GameHarness.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
    using LevelJson::Vec3;
    using LevelJson::Object;

    // Position and size of one object as a level file stores them, flat on z 0 and not rotated.
    Json::Value Transform(float x, float y, float sx, float sy)
    {
        Json::Value t;
        t["Position"] = Vec3(x, y, 0);
        t["Rotation"] = Vec3(0, 0, 0);
        t["Scale"] = Vec3(sx, sy, 1);
        return t;
    }

    // A sprite section with a white tint. An alpha of 0 keeps the object in the level, and its
    // texture loaded, without showing it.
    Json::Value Sprite(const std::string& name, const std::string& path, int layer, float alpha = 1.0f)
    {
        Json::Value s;
        s["AnimationName"] = "";
        s["Color"]["Ar"] = 1.0;
        s["Color"]["Bg"] = 1.0;
        s["Color"]["Cb"] = 1.0;
        s["Color"]["Da"] = alpha;
        s["Layer"] = layer;
        s["Space"] = 0;
        s["Texture"]["Name"] = name;
        s["Texture"]["Path"] = path;
        return s;
    }

    // Writes the arena as a level file and returns its path. Boss and hero stand 80 units apart on
    // x, which the speed and timing checks of the test rely on.
    std::string WriteArena(const std::filesystem::path& folder)
    {
        Json::Value level;
        Json::Value camera;
        camera["ATransformComp"] = Transform(0, 18, 1, 1);
        // Moves the camera off the z 0 plane on which the objects lie.
        camera["ATransformComp"]["Position"]["z"] = 10.0;
        camera["Camera"]["Name"] = "MainCamera";
        camera["Camera"]["RenderLayer"] = 0;
        camera["Camera"]["RotationModificator"] = 0.0;
        camera["Camera"]["ScaleModication"] = 120.0;
        camera["Camera"]["Space"] = 0;
        level["CameraGO"] = Object("CameraGO", "dummy", camera);

        Json::Value floor;
        // Centred on -7 and 4 high, so the ground's surface is at y -5 and the hero's block,
        // reaching down to -2, hangs clear of it.
        floor["ATransformComp"] = Transform(0, -7, 120, 4);
        floor["Sprite"] = Sprite("Ground.png", "Resources/Textures/World/Ground.png", 1);
        level["floor"] = Object("floor", "ground", floor);

        // The hero stands in as a block the bullets can hit.
        Json::Value hero;
        hero["ATransformComp"] = Transform(40, 0, 4, 4);
        hero["Sprite"] = Sprite("Wall.png", "Resources/Textures/World/Wall.png", 1);
        level["player"] = Object("player", "player", hero);

        Json::Value boss;
        boss["ATransformComp"] = Transform(-40, -5, 10, 10);
        boss["Boss_Logic_Hori"]["BulletDiv"] = 12;
        // The share of the gap to the hero covered in one frame: 80 * 0.009 = 0.72 units at first,
        // and less as the gap closes.
        boss["Boss_Logic_Hori"]["mSpeed"] = 0.009;
        boss["Boss_Logic_Hori"]["maxBulletsTime"] = 0.5;
        boss["Check_Boss_Actions_Hori"] = 0;
        boss["SkeletonRenderable"]["Layer"] = 0;
        boss["SkeletonRenderable"]["atlasFile"] = "Resources/Textures/spine_resourses/boss_spine/hori/BossHori.atlas";
        boss["SkeletonRenderable"]["bskinName"] = "default";
        boss["SkeletonRenderable"]["skelFile"] = "Resources/Textures/spine_resourses/boss_spine/hori/BossHori.json";
        level["bossIdle"] = Object("bossIdle", "boss", boss);

        // Loads the bullets' texture, out of sight.
        Json::Value preload;
        preload["ATransformComp"] = Transform(0, -60, 1, 1);
        preload["Sprite"] = Sprite("Bullet Boss.png", "Resources/Textures/Bullets/Bullet Boss.png", 9, 0.0f);
        level["zPreloadBossBullet"] = Object("zPreloadBossBullet", "dummy", preload);

        const std::filesystem::path file = folder / "BossArena.json";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before anyone gets its path.
        std::ofstream(file) << level;
        return file.string();
    }

    // Keeps the kind of each hit on the hero in order of arrival, so the test can tell both that
    // it was hurt and by what.
    struct HeroHurt : Engine::Listener
    {
        void HandleEvent(Engine::Event* event) override
        {
            // The handler gets the base event type, so anything that is not a hit on the player is
            // passed over.
            if (auto* hit = dynamic_cast<PlimclonevsPlayer*>(event))
                kinds.push_back(hit->kind);
        }
        std::vector<int> kinds;
    };

    // Counts the bullets that exist at this moment by their tag; those that have hit something and
    // been removed no longer count.
    int BossBullets()
    {
        int n = 0;
        for (Engine::GameObject* object : GameStateManager::objects)
            n += object->tag == "normal_bullet";
        return n;
    }

    // A static box the collision pass can report touches with.
    void MakeSolid(Engine::GameObject* object, glm::vec2 size)
    {
        object->AddComponent("RigidBody");
        // Static, so that neither gravity nor a hit moves the block while it still takes part in
        // collisions.
        if (auto* body = dynamic_cast<Engine::physics::RigidBody*>(object->FindComponent("RigidBody")))
            body->state = Engine::physics::Static;
        object->AddComponent("BoxCollider");
        if (auto* box = dynamic_cast<Engine::physics::BoxCollider*>(object->FindComponent("BoxCollider")))
            box->Size = glm::vec3(size, 0.0f);
    }
}

TEST(BossInItsArena, WakesCreepsAndItsVolleysHurtTheHero)
{
    // The last argument 0 keeps a driver already set in the environment. It has to be done before
    // the harness starts the game.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps two test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plim_boss_arena_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Held by pointer so that the game can be shut down before its level folder is deleted at the
    // end.
    auto game = std::make_unique<GameHarness>("");
    if (!game->HasWindow())
        GTEST_SKIP() << "no display";
    Engine::TextureLoader::LoadShaders();
    GameStateManager::LoadLevel(WriteArena(folder));

    Engine::GameObject* bossObject = GameStateManager::FindObjectByName("bossIdle");
    Engine::GameObject* hero = GameStateManager::FindObjectByName("player");
    ASSERT_TRUE(bossObject && hero);
    auto* boss = dynamic_cast<Boss_Logic_Hori*>(bossObject->FindComponent("Boss_Logic_Hori"));
    auto* skeleton = dynamic_cast<Engine::SkeletonRenderable*>(bossObject->FindComponent("SkeletonRenderable"));
    ASSERT_TRUE(boss && skeleton);
    ASSERT_TRUE(skeleton->IsLoaded()) << "the boss's skeleton files are generated by the build";
    // The level file gives the hero and the ground no bodies, so they get them here, in the same
    // sizes as their sprites. Without them the bullets would have nothing to hit.
    MakeSolid(hero, {4, 4});
    MakeSolid(GameStateManager::FindObjectByName("floor"), {120, 4});
    HeroHurt hurt;
    // The dispatcher is handed the address of a local object, so it has to be taken off again
    // before the test returns.
    Engine::EventDispatcher::Subscribe<PlimclonevsPlayer>(&hurt);

    game->RunFrames(30, 16);
    // An exact comparison is right here: a sleeping boss must not creep at all, even though its
    // animation runs.
    EXPECT_FLOAT_EQ(bossObject->transform->localPosition.x, -40.0f) << "asleep";
    EXPECT_EQ(BossBullets(), 0);
    EXPECT_EQ(skeleton->currentAnimation, "Walk") << "it walks on the spot once its driver has started";
    game->SaveScreenshot("BossHori_Asleep");

    // Stands in for the hero walking into the trigger, and must report that there was a boss to
    // wake.
    ASSERT_TRUE(WakeHorizontalBoss());
    game->RunFrames(40, 16);
    // The gap shrinks by a factor of 0.991 a frame, so 40 frames leave about 56 of the 80 units
    // and the boss has gone about 24; 20 leaves some room.
    EXPECT_GT(bossObject->transform->localPosition.x, -40.0f + 20.0f) << "80 units off it creeps 0.72 a frame, then slower";
    EXPECT_GT(BossBullets(), 0);

    // The bullets reach the hero: one point each, and they are gone.
    int frames = 0;
    // One frame at a time, so that the loop stops at the very first hit, and for 400 frames (6.4
    // s) at most if none comes.
    while (hurt.kinds.empty() && frames++ < 400)
        game->RunFrames(1, 16);
    ASSERT_FALSE(hurt.kinds.empty()) << "no boss bullet reached the hero";
    // The boss nearly keeps pace with its own bullets at first, and they fly at a depth
    // below its skeleton: only now are whole volleys out in the open.
    game->SaveScreenshot("BossHori_Volley");
    for (int kind : hurt.kinds)
        EXPECT_EQ(kind, PlimclonevsPlayer::BossBullet);
    game->RunFrames(200, 16);
    // Only one volley's worth (or two) is ever in the air: the rest hit something.
    EXPECT_LE(BossBullets(), 20);
    // One hit could be chance; more than ten show that volley after volley finds its way to the
    // hero.
    EXPECT_GT(int(hurt.kinds.size()), 10);

    Engine::EventDispatcher::Unsubscribe<PlimclonevsPlayer>(&hurt);
    // The game goes first and the folder after it, so that no file is deleted under a running
    // level.
    game.reset();
    std::filesystem::remove_all(folder);
}
