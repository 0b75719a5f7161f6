// The skeleton renderable: loading and failed re-loads, tracks, skins, its file
// section and the engine's runtime hooks without a window; then real frames under
// a virtual display: the pose on screen, a moving animation and growing meshes.
#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/FrameTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Mesh.h"
#include "Engine/Graphics/Components/Shader.h"
#include "Engine/Graphics/Components/SkeletonHooks.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Platform/Skeleton/SkeletonRuntime.h"
#include "Support/GameHarness.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Engine::SkeletonRenderable;

namespace
{
    // A 64 x 32 page: its left half white above and blue below (so a picture drawn
    // upside down shows), its right half green.
    constexpr int PageWidth = 64;
    // Both page sizes are repeated as plain numbers in AtlasText and have to be changed there too.
    constexpr int PageHeight = 32;

    // Each region is a 32 x 32 half of the page. The one called white takes in the blue lower half
    // as well, so a body drawn from it is white above and blue below.
    const char* const AtlasText = R"({ "skelAtlas": 1,
        "pages": [ { "file": "heropage.png", "width": 64, "height": 32 } ],
        "regions": [ { "name": "white", "page": 0, "x": 0, "y": 0, "w": 32, "h": 32 },
                     { "name": "green", "page": 0, "x": 32, "y": 0, "w": 32, "h": 32 } ] })";

    // A white body at the root, a green arm 300 units to its right, and an empty slot
    // that "Show" fills with a white badge 300 units to the left. "Wave" lifts the arm
    // by 250 units a quarter second in. The skins differ only in the arm's size.
    const char* const SkeletonText = R"({ "skelData": 1,
        "bones": [ { "name": "root" },
                   { "name": "body", "parent": "root" },
                   { "name": "arm", "parent": "root", "x": 300 },
                   { "name": "AimingBone", "parent": "root", "y": 150 } ],
        "slots": [ { "name": "body", "bone": "body", "attachment": "white" },
                   { "name": "arm", "bone": "arm", "attachment": "green" },
                   { "name": "extra", "bone": "root" EXTRA } ],
        "skins": {
          "default": { "body": { "white": { "type": "region", "width": 200, "height": 200 } },
                       "arm": { "green": { "type": "region", "width": 80, "height": 80 } },
                       "extra": { "badge": { "type": "region", "path": "white", "x": -300,
                                             "width": 100, "height": 100 } } },
          "Plim": { "arm": { "green": { "type": "region", "width": 100, "height": 100 } } },
          "Big": { "arm": { "green": { "type": "region", "width": 300, "height": 300 } } } },
        "animations": {
          "Wave": { "duration": 1, "bones": { "arm": { "translate": [
                      { "t": 0, "x": 0, "y": 0, "curve": "stepped" }, { "t": 0.25, "x": 0, "y": 250 } ] } } },
          "Spin": { "duration": 1, "bones": { "body": { "rotate": [ { "t": 0, "v": 0 }, { "t": 1, "v": 90 } ] } } },
          "Show": { "duration": 1, "slots": { "extra": { "attachment": [ { "t": 0, "name": "badge" } ] } } } } })";

    // SkeletonText is not valid JSON until its placeholder is replaced, either by nothing or by an
    // attachment that shows the badge from the start. The search is case-sensitive, so it passes
    // over the slot called "extra", and the 5 is the length of the placeholder.
    std::string SkeletonJson(bool badgeInSetupPose = false)
    {
        std::string text = SkeletonText;
        text.replace(text.find("EXTRA"), 5, badgeInSetupPose ? ", \"attachment\": \"badge\"" : "");
        return text;
    }

    // The stream is a temporary, so the file is closed and complete when the function returns.
    // Binary mode keeps the line ends as they are, which the exact comparison with AtlasText in
    // the hooks test needs.
    void WriteText(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    void WritePage(const std::filesystem::path& path)
    {
        // Starts with opaque white throughout. The loop then clears red and blue in the right
        // half, leaving green, and red and green in the lower left, leaving blue; alpha stays 255.
        std::vector<unsigned char> pixels(PageWidth * PageHeight * 4, 255);
        for (int y = 0; y < PageHeight; ++y)
            for (int x = 0; x < PageWidth; ++x)
            {
                unsigned char* p = &pixels[(y * PageWidth + x) * 4];
                if (x >= PageWidth / 2)
                    p[0] = p[2] = 0;
                else if (y >= PageHeight / 2)
                    p[0] = p[1] = 0;
            }
        stbi_write_png(path.string().c_str(), PageWidth, PageHeight, 4, pixels.data(), PageWidth * 4);
    }

    // The atlas, its page and two skeletons (without and with the badge shown) in a
    // folder of their own, removed afterwards.
    struct SkeletonFolder
    {
        SkeletonFolder()
        {
            // The process id keeps test programs that run side by side apart, and the counter
            // keeps the folders within one process apart.
            static int counter = 0;
            path = std::filesystem::temp_directory_path() /
                   ("plim_skeleton_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
            std::filesystem::create_directories(path);
            WritePage(path / "heropage.png");
            WriteText(path / "hero.atlas", AtlasText);
            WriteText(path / "hero.json", SkeletonJson());
            WriteText(path / "badge.json", SkeletonJson(true));
        }
        ~SkeletonFolder()
        {
            // With an error code, remove_all reports a failure there instead of throwing, which a
            // destructor must not do.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string File(const std::string& name) const { return (path / name).string(); }

        std::filesystem::path path;
    };

    // Counts over all layers, so 0 means the renderable has left the camera and 2 would mean that
    // loading again added it twice or left it in an old layer.
    int TimesListed(const Engine::Camera* camera, const Engine::Sprite* renderable)
    {
        int count = 0;
        for (const auto& layer : camera->layers)
            count += int(std::count(layer.begin(), layer.end(), renderable));
        return count;
    }

    // Left edge and width of the four corners a region put at `first` in the mesh.
    float RegionWidth(const Engine::Mesh& mesh, size_t first)
    {
        // `first` is the index of a region's first vertex: 0 for the body, 4 for the arm. The
        // first two corners share the lower edge, so the body gives 100 - (-100) = 200.
        return mesh.vertices[first + 1].x - mesh.vertices[first].x;
    }

    // A world camera and an object "hero" with a skeleton renderable, no window.
    class HeroWithoutWindow : public ::testing::Test
    {
    protected:
        // Components are made by name, so the types have to be registered before the first
        // MakeObject. The camera is set up before the hero, because a renderable joins a camera's
        // layer when it loads.
        void SetUp() override
        {
            ObjectFactory::Register<Engine::GameObject>("GameObject");
            ObjectFactory::Register<Engine::ATransformComp>("ATransformComp");
            ObjectFactory::Register<Engine::Viewport>("Viewport");
            ObjectFactory::Register<Engine::Camera>("Camera");
            ObjectFactory::Register<Engine::Mesh>("Mesh");
            ObjectFactory::Register<Engine::Texture>("Texture");
            ObjectFactory::Register<SkeletonRenderable>("SkeletonRenderable");
            // A shader with nothing but a name: without a window there is no GL context to build
            // it in, and the renderable just has to find it by name.
            auto spineShader = std::make_unique<Engine::Shader>();
            spineShader->name = "SpineShader";
            Engine::TextureLoader::shaders.push_back(std::move(spineShader));
            FrameTimer::lastFrameMs = 0.0f;

            cameraObject = MakeObject("CameraGO");
            cameraObject->AddComponent("Camera");
            camera = cameraObject->GetComponent<Engine::Camera>();
            hero = MakeObject("hero");
            hero->AddComponent("SkeletonRenderable");
            skeleton = hero->GetComponent<SkeletonRenderable>();
        }

        void TearDown() override
        {
            // The hero goes before the camera, so the camera and its layers still exist while the
            // hero's renderable is shut down.
            hero->Shutdown();
            cameraObject->Shutdown();
            // These pointers are static and would otherwise still point to this test's camera in
            // the next one. The loader's shaders and textures are cleared for the same reason.
            GraphicsManager::worldCamera = GraphicsManager::hudCamera = GraphicsManager::currentCamera = nullptr;
            Engine::TextureLoader::Clear();
            FrameTimer::lastFrameMs = 0.0f;
        }

        static Engine::GameObject* MakeObject(const std::string& name)
        {
            Engine::GameObject* object = GameStateManager::NewObjectRecord();
            object->SetName(name);
            // Comes before the other components, since the renderable takes its transform from its
            // object.
            object->AddComponent("ATransformComp");
            return object;
        }

        void LoadHero(const std::string& skeletonFile = "hero.json")
        {
            // Loads at once; no Initialize is needed afterwards, and skin name and layer must
            // therefore be set before this call.
            skeleton->SetFiles(folder.path.string(), folder.File("hero.atlas"), folder.File(skeletonFile));
        }

        // One drawn frame after `ms` milliseconds of frame time.
        void RenderAfter(float ms)
        {
            // Render takes its time step from this static value, so it has to be set before each
            // call. With 0 the pose is drawn without moving on.
            FrameTimer::lastFrameMs = ms;
            skeleton->Render();
        }

        SkeletonFolder folder;
        Engine::GameObject* cameraObject = nullptr;
        Engine::Camera* camera = nullptr;
        Engine::GameObject* hero = nullptr;
        SkeletonRenderable* skeleton = nullptr;
    };
}

TEST_F(HeroWithoutWindow, LoadMakesTheRuntimeObjectsTakesTheSpineShaderAndJoinsItsLayer)
{
    // Set before loading, because the load is what puts the renderable into its layer.
    skeleton->Layer = 2;
    LoadHero();
    ASSERT_TRUE(skeleton->IsLoaded());
    EXPECT_TRUE(skeleton->atlas && skeleton->skeletonData && skeleton->stateData);
    EXPECT_EQ(skeleton->shader, Engine::TextureLoader::FindShader("SpineShader"));
    EXPECT_EQ(skeleton->transform, hero->transform);
    // The camera makes room up to the layer asked for, so layer 2 needs at least three entries
    // before it can be indexed below.
    ASSERT_GE(camera->layers.size(), 3u);
    EXPECT_EQ(std::count(camera->layers[2].begin(), camera->layers[2].end(), skeleton), 1);

    // Every Load takes the next skeleton id, counting down; loading again keeps one entry.
    const int firstId = skeleton->renderId;
    EXPECT_LT(firstId, 0);
    // The counter holds the id handed out last, not the next one.
    EXPECT_EQ(firstId, SkeletonRenderable::skeletonIdCounter);
    LoadHero();
    EXPECT_EQ(skeleton->renderId, firstId - 1);
    EXPECT_EQ(TimesListed(camera, skeleton), 1);

    // The page texture comes from the texture loader, named after the image file.
    RenderAfter(0.0f);
    Engine::Texture* page = Engine::TextureLoader::FindTexture("heropage");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(skeleton->texture, page);
    EXPECT_EQ(page->width, PageWidth);
}

TEST_F(HeroWithoutWindow, RegionsBecomeFourCornersWithFlippedVAndSixIndicesEveryFrame)
{
    LoadHero();
    for (int frame = 0; frame < 2; ++frame)
    {
        RenderAfter(16.0f);
        const Engine::Mesh& mesh = *skeleton->mesh;
        // Two regions of four corners each, body and arm, since the third slot is empty. The same
        // numbers in both frames show that the mesh is refilled, not added to. The default skin
        // name gives an arm 100 wide, so its left edge is at 300 - 50 = 250.
        ASSERT_EQ(mesh.vertices.size(), 8u);
        ASSERT_EQ(mesh.indices.size(), 12u);
        // The body (200 x 200 on the page's left half) in the order c0, c3, c2, c1.
        const Vertex body[4] = {{-100, -100, 0, 0.0f, 0.0f},
                                {100, -100, 0, 0.5f, 0.0f},
                                {100, 100, 0, 0.5f, 1.0f},
                                {-100, 100, 0, 0.0f, 1.0f}};
        // The body is centred on the root, so its corners are at -100 and 100. Its region takes 32
        // of the page's 64 pixels, which makes u end at 0.5, and v is 0 at the lower edge and 1 at
        // the upper one.
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_NEAR(mesh.vertices[k].x, body[k].x, 1e-3f);
            EXPECT_NEAR(mesh.vertices[k].y, body[k].y, 1e-3f);
            EXPECT_EQ(mesh.vertices[k].z, 0.0f);
            EXPECT_NEAR(mesh.vertices[k].u, body[k].u, 1e-6f);
            EXPECT_NEAR(mesh.vertices[k].v, body[k].v, 1e-6f);
        }
        // Two triangles per region; the second region's indices are the first one's plus 4,
        // because the corners lie one after the other in one mesh.
        EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
        // The arm stands 300 units right of the root.
        EXPECT_NEAR(mesh.vertices[4].x, 250.0f, 1e-3f);
        EXPECT_EQ(skeleton->firstUpload, 0);
    }
}

TEST_F(HeroWithoutWindow, AnimationsAdvanceByTheLastFrameTimeInSeconds)
{
    LoadHero();
    skeleton->SetAnimation(0, "Wave", true);
    struct Step
    {
        float frameMs;
        float armBottom;  // skeleton units; lifted by 250 from a quarter second on, the loop lasts one
    };
    // The times add up to 0.1, 0.2, 0.3 and 1.05 seconds. The stepped key holds the arm down until
    // 0.25, so the third step finds it at 250 - 50 = 200, and the fourth has wrapped round to
    // 0.05, where it is down at -50 again.
    const Step steps[] = {{100.0f, -50.0f}, {100.0f, -50.0f}, {100.0f, 200.0f}, {750.0f, -50.0f}};
    for (const Step& step : steps)
    {
        RenderAfter(step.frameMs);
        SCOPED_TRACE(skeleton->GetTrack(0)->trackTime);
        // Vertex 4 is the arm's lower left corner, the first after the body's four.
        EXPECT_NEAR(skeleton->mesh->vertices[4].y, step.armBottom, 1e-3f);
    }
    EXPECT_NEAR(skeleton->FindBone("arm")->worldY, 0.0f, 1e-3f);
}

TEST_F(HeroWithoutWindow, PlayAnimationTakesTheNextTrackAndSetAnimationNamesTrackZeroOnly)
{
    // Before any files only the name is kept.
    skeleton->PlayAnimation("Spin");
    EXPECT_EQ(skeleton->currentAnimation, "Spin");
    // Without a skeleton there is no track to fill, so the counter must not move either.
    EXPECT_EQ(skeleton->trackCounter, 0);

    LoadHero();
    // Loads the files a second time, so the three animations below start on a fresh state with the
    // counter at 0.
    skeleton->Initialize();
    skeleton->PlayAnimation("Wave");
    skeleton->PlayAnimation("Spin");
    skeleton->PlayAnimation("Show");
    EXPECT_EQ(skeleton->trackCounter, 3);
    const char* expected[] = {"Wave", "Spin", "Show"};
    for (int track = 0; track < 3; ++track)
    {
        skel::TrackEntry* entry = skeleton->GetTrack(track);
        ASSERT_NE(entry, nullptr) << track;
        EXPECT_EQ(entry->animation, skeleton->skeletonData->findAnimation(expected[track]));
        EXPECT_TRUE(entry->loop);
    }
    EXPECT_EQ(skeleton->currentAnimation, "Show");
    // All three play at once: the badge shows, the body turns, the arm lifts.
    RenderAfter(500.0f);
    // Three regions now, because "Show" fills the third slot with the badge.
    EXPECT_EQ(skeleton->mesh->vertices.size(), 12u);
    // Half a second into a turn from 0 to 90 degrees that lasts one second.
    EXPECT_NEAR(skeleton->FindBone("body")->rotation, 45.0f, 1e-3f);
    EXPECT_NEAR(skeleton->FindBone("arm")->y, 250.0f, 1e-3f);

    // An unknown name still uses up its track.
    skeleton->PlayAnimation("Nope");
    // The counter moves on although nothing was started, so the next animation would go to track 4
    // and track 3 stays empty.
    EXPECT_EQ(skeleton->trackCounter, 4);
    EXPECT_EQ(skeleton->GetTrack(3), nullptr);

    // Initialize loads the files again, with fresh tracks counted from 0.
    skeleton->Initialize();
    EXPECT_EQ(skeleton->trackCounter, 0);
    EXPECT_EQ(skeleton->GetTrack(0), nullptr);

    struct Case
    {
        int track;
        const char* name;
        bool loop;
        const char* currentAfter;
        const char* playingAfter;  // on that track
    };
    // The rows run on one skeleton and build on each other. Track 1 does not touch
    // currentAnimation: after the second row it is still "Spin" from the first, and after the last
    // it is "Nope" because the third row set it, not because the fourth did.
    const Case cases[] = {
        {0, "Spin", false, "Spin", "Spin"},
        {1, "Wave", true, "Spin", "Wave"},
        {0, "Nope", true, "Nope", "Spin"},  // an unknown name changes nothing on the state
        {1, "Nope", true, "Nope", "Wave"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.track) + " " + c.name);
        skeleton->SetAnimation(c.track, c.name, c.loop);
        EXPECT_EQ(skeleton->currentAnimation, c.currentAfter);
        ASSERT_NE(skeleton->GetTrack(c.track), nullptr);
        EXPECT_EQ(skeleton->GetTrack(c.track)->animation, skeleton->skeletonData->findAnimation(c.playingAfter));
    }
    // The first row started "Spin" without looping, and the later unknown name, asked for with
    // looping, did not change the entry.
    EXPECT_FALSE(skeleton->GetTrack(0)->loop);

    // Gameplay's track access: time scale where something plays, clearing a track.
    skeleton->SetTrackTimeScale(1, 0.0f);
    EXPECT_EQ(skeleton->GetTrack(1)->timeScale, 0.0f);
    skeleton->SetTrackTimeScale(7, 2.0f);  // nothing plays there
    EXPECT_EQ(skeleton->GetTrack(7), nullptr);
    // Brings the badge back on a track of its own, so that clearing this track can be seen in the
    // vertex count, 12 and then 8.
    skeleton->SetAnimation(2, "Show", true);
    RenderAfter(16.0f);
    EXPECT_EQ(skeleton->mesh->vertices.size(), 12u);
    skeleton->ClearTrack(2);
    EXPECT_EQ(skeleton->GetTrack(2), nullptr);
    RenderAfter(16.0f);
    EXPECT_EQ(skeleton->mesh->vertices.size(), 8u);  // the badge went with its track
}

TEST_F(HeroWithoutWindow, SkinsComeFromTheSkinNameAtLoadAndFromSetSkinOnTheLiveSkeleton)
{
    struct Case
    {
        const char* skinAtLoad;  // null keeps the default "Plim"
        const char* setSkin;     // null calls nothing
        float armWidth;
    };
    // The arm is 80 wide in "default", 100 in "Plim" and 300 in "Big". A name unknown at load
    // falls back to the default skin, giving 80, whereas an unknown name given to SetSkin leaves
    // the current skin on, so "Big" followed by "Missing" stays at 300.
    const Case cases[] = {
        {nullptr, nullptr, 100.0f}, {"Big", nullptr, 300.0f}, {"Missing", nullptr, 80.0f},
        {"Big", "Plim", 100.0f},    {"Big", "Missing", 300.0f}, {"Plim", "default", 80.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.skinAtLoad ? c.skinAtLoad : "-") + " / " + (c.setSkin ? c.setSkin : "-"));
        // Has to come before LoadHero, which reads the name. The same renderable serves all rows,
        // so "Plim" is set again explicitly instead of relying on what the last row left.
        skeleton->SetSkinName(c.skinAtLoad ? c.skinAtLoad : "Plim");
        LoadHero();
        if (c.setSkin)
            skeleton->SetSkin(c.setSkin);
        RenderAfter(0.0f);
        ASSERT_EQ(skeleton->mesh->vertices.size(), 8u);
        // Vertex 4 is where the arm starts; the body before it has the same size in each skin,
        // because only the default skin defines it.
        EXPECT_NEAR(RegionWidth(*skeleton->mesh, 4), c.armWidth, 1e-3f);
    }
}

TEST_F(HeroWithoutWindow, AFailedLoadLeavesNoRuntimeObjectsAndNoLayerWhateverCameBefore)
{
    // Cut off in the middle of a list, so that parsing itself fails. The next file is well-formed
    // and fails later, when its region is looked up in the atlas.
    WriteText(folder.path / "broken.json", "{ \"skelData\": 1, \"bones\": [ ");
    WriteText(folder.path / "noregion.json", R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "gone" } ],
        "skins": { "default": { "s": { "gone": { "type": "region" } } } } })");
    struct Case
    {
        const char* what;
        std::string atlas;
        std::string skel;
    };
    // In the last row the skeleton name is empty, which makes the renderable use the atlas path
    // for both files; an atlas has no skeleton data, so that load fails as well.
    const Case cases[] = {
        {"missing atlas", folder.File("nothing.atlas"), folder.File("hero.json")},
        {"missing skeleton", folder.File("hero.atlas"), folder.File("nothing.json")},
        {"malformed skeleton", folder.File("hero.atlas"), folder.File("broken.json")},
        {"region the atlas lacks", folder.File("hero.atlas"), folder.File("noregion.json")},
        {"atlas read as its own skeleton", folder.File("hero.atlas"), ""},
    };
    for (const Case& c : cases)
        for (bool loadedBefore : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (loadedBefore ? " after a good load" : " on a new renderable"));
            // A new object for each round, so the run without an earlier load starts from a
            // renderable that has never held runtime objects.
            Engine::GameObject* object = MakeObject("failing");
            object->AddComponent("SkeletonRenderable");
            auto* s = object->GetComponent<SkeletonRenderable>();
            if (loadedBefore)
            {
                s->SetFiles("", folder.File("hero.atlas"), folder.File("hero.json"));
                s->PlayAnimation("Wave");
                FrameTimer::lastFrameMs = 16.0f;
                s->Render();
                ASSERT_TRUE(s->IsLoaded());
            }
            // An id is used up by a load that succeeds, so the counter must be the same after the
            // failed one.
            const int idBefore = SkeletonRenderable::skeletonIdCounter;
            const int tracksBefore = s->trackCounter;
            s->SetFiles("", c.atlas, c.skel);
            EXPECT_EQ(s->skelFile, c.skel.empty() ? c.atlas : c.skel);
            // With a good load before, this shows that the old objects are dropped rather than
            // kept next to files that do not match them.
            EXPECT_FALSE(s->atlas || s->skeletonData || s->stateData || s->skeleton || s->state);
            EXPECT_EQ(s->mesh, nullptr);
            EXPECT_EQ(s->shader, nullptr);
            EXPECT_EQ(TimesListed(camera, s), 0);
            EXPECT_EQ(SkeletonRenderable::skeletonIdCounter, idBefore);

            // Everything gameplay and the camera may still call does nothing.
            s->Render();
            s->SetAnimation(0, "Wave", true);
            s->PlayAnimation("Spin");
            s->SetSkin("Big");
            s->SetTrackTimeScale(0, 2.0f);
            s->ClearTrack(0);
            EXPECT_EQ(s->currentAnimation, "Spin");
            // The calls above kept the animation name but took no track, since there was no state
            // to play on.
            EXPECT_EQ(s->trackCounter, tracksBefore);
            EXPECT_EQ(s->FindBone("arm"), nullptr);
            EXPECT_EQ(s->GetTrack(0), nullptr);
            // Unloading and shutting down with nothing loaded has to be harmless, and the
            // renderable must still accept files afterwards.
            s->Unload();
            s->Shutdown();

            // Good files bring it back into its layer.
            s->SetFiles("", folder.File("hero.atlas"), folder.File("hero.json"));
            EXPECT_TRUE(s->IsLoaded());
            EXPECT_EQ(TimesListed(camera, s), 1);
            // Ends the object before the next round, while the fixture's camera, whose layer it
            // joined, still exists.
            object->Shutdown();
        }
}

TEST_F(HeroWithoutWindow, UnloadReleasesEverythingAndLeavesTheLayer)
{
    LoadHero();
    RenderAfter(16.0f);
    // A frame has been drawn before this, so the mesh and the texture taken up while drawing are
    // there to be released too.
    skeleton->Unload();
    EXPECT_FALSE(skeleton->IsLoaded() || skeleton->atlas || skeleton->skeletonData || skeleton->stateData);
    EXPECT_EQ(skeleton->mesh, nullptr);
    EXPECT_EQ(skeleton->shader, nullptr);
    EXPECT_EQ(skeleton->texture, nullptr);
    EXPECT_EQ(skeleton->transform, nullptr);
    EXPECT_EQ(TimesListed(camera, skeleton), 0);
    // Files stay set, so drawing is still attempted, and finds nothing to draw.
    RenderAfter(16.0f);
    // TearDown shuts the hero down once more, so this also covers a repeated shutdown.
    skeleton->Shutdown();
}

// A 64-point clip over a mesh of triangles far larger than it turns each of them into
// 62; past the frame's budget the rest is dropped, and that is told once per load.
TEST_F(HeroWithoutWindow, ClippingPastItsFrameBudgetIsToldOnceAndDrawsNoMore)
{
    std::string circle, triangles;
    for (int i = 0; i < 64; ++i)
    {
        const double a = 2 * 3.141592653589793 * i / 64;
        circle += (i ? ", " : "") + std::to_string(100 * std::cos(a)) + ", " + std::to_string(100 * std::sin(a));
    }
    for (int i = 0; i < 600; ++i)
        triangles += i ? ", 0, 1, 2" : "0, 1, 2";
    WriteText(folder.path / "clipped.json", R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                   { "name": "big", "bone": "root", "attachment": "m" } ],
        "skins": { "default": {
            "mask": { "mask": { "type": "clipping", "vertices": [)" + circle + R"(] } },
            "big": { "m": { "type": "mesh", "path": "white", "vertices": [-1000, -1000, 1000, -1000, 0, 1000],
                            "uvs": [0, 0, 1, 0, 0, 1], "triangles": [)" + triangles + "] } } } } }");
    const std::string line = "Skeleton \"" + folder.File("clipped.json") +
                             "\": clipping makes more than 32768 triangles in one frame; what it makes past them "
                             "is not drawn\n";
    testing::internal::CaptureStdout();
    LoadHero("clipped.json");
    ASSERT_TRUE(skeleton->IsLoaded());
    for (int frame = 0; frame < 3; ++frame)
    {
        RenderAfter(16.0f);
        EXPECT_GT(skeleton->mesh->indices.size(), 3u * 32000u);
        EXPECT_LE(skeleton->mesh->indices.size(), 3u * skel::limits::MaxClippedTrianglesPerFrame);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);

    testing::internal::CaptureStdout();
    LoadHero("clipped.json");
    RenderAfter(16.0f);
    RenderAfter(16.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
}

TEST_F(HeroWithoutWindow, FileSectionIsReadByPositionLoadedOnInitializeAndWrittenWithFourKeys)
{
    Json::Value section;
    // JsonCpp keeps members sorted by key, capitals first: Layer, atlasFile, bskinName, skelFile.
    // ReadJson goes by position, so a renamed key can change the order and put a value into the
    // wrong field.
    section["Layer"] = 3;
    section["atlasFile"] = folder.File("hero.atlas");
    section["bskinName"] = "Big";
    section["skelFile"] = folder.File("hero.json");
    Engine::GameObject* object = MakeObject("fromFile");
    object->AddComponent("SkeletonRenderable");
    auto* fromFile = object->GetComponent<SkeletonRenderable>();
    Engine::JsonCursor it(section);
    fromFile->ReadJson(it);
    // Reading just notes that files are given; loading waits for Initialize.
    EXPECT_EQ(fromFile->filesSet, 1);
    EXPECT_FALSE(fromFile->IsLoaded());

    fromFile->Initialize();
    ASSERT_TRUE(fromFile->IsLoaded());
    EXPECT_EQ(fromFile->Layer, 3);
    EXPECT_EQ(fromFile->skinName, "Big");
    ASSERT_GE(camera->layers.size(), 4u);
    EXPECT_EQ(std::count(camera->layers[3].begin(), camera->layers[3].end(), fromFile), 1);
    FrameTimer::lastFrameMs = 0.0f;
    fromFile->Render();
    EXPECT_NEAR(RegionWidth(*fromFile->mesh, 4), 300.0f, 1e-3f);

    Json::Value written;
    fromFile->WriteJson(written);
    // The section is written under the component's name, and what is inside must equal the section
    // that was read, so a level survives being loaded and saved.
    EXPECT_EQ(written.getMemberNames(), std::vector<std::string>{"SkeletonRenderable"});
    EXPECT_EQ(written["SkeletonRenderable"], section);
    object->Shutdown();
}

TEST_F(HeroWithoutWindow, EngineHooksShareTexturesByPageNameAndReadFilesWithBackslashes)
{
    LoadHero();
    ASSERT_EQ(skeleton->atlas->getPages().size(), 1u);
    Engine::Texture* page = Engine::TextureLoader::FindTexture("heropage");
    // The runtime's page keeps a plain pointer to the loader's texture, which remains the loader's
    // to release.
    EXPECT_EQ(skeleton->atlas->getPages()[0]->rendererObject, page);

    // Another atlas whose page has the same name keeps the texture already listed.
    std::filesystem::create_directories(folder.path / "other");
    // The same file name in another folder: the texture name comes from the file name without its
    // folder, so the two pages collide.
    WritePage(folder.path / "other" / "heropage.png");
    skel::AtlasPage other;
    testing::internal::CaptureStdout();
    Engine::CreateSkeletonPageTexture(other, folder.File("other/heropage.png"));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(other.rendererObject, page);
    EXPECT_NE(said.find("heropage"), std::string::npos) << "one line names the shared page";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    // Disposing of a page must not take the texture out of the loader, because other pages and
    // sprites may share it.
    Engine::DisposeSkeletonPageTexture(other);
    EXPECT_EQ(Engine::TextureLoader::FindTexture("heropage"), page) << "the loader keeps its texture";

    // The path mixes forward slashes with a backslash, as paths written on Windows can; reading
    // succeeds just the same and returns the text byte for byte.
    EXPECT_EQ(Engine::ReadSkeletonFile(folder.path.string() + "\\hero.atlas"), std::optional<std::string>(AtlasText));
    EXPECT_EQ(Engine::ReadSkeletonFile(folder.File("nothing.json")), std::nullopt);

    // A page image that cannot be decoded leaves the page without a texture.
    skel::AtlasPage missing;
    Engine::CreateSkeletonPageTexture(missing, folder.File("absent.png"));
    EXPECT_EQ(missing.rendererObject, nullptr);
}

// ---- Under the virtual display ----

namespace
{
    // A camera 20 units wide (64 pixels per unit in the 1280 x 720 window) and the
    // hero at (-4, -2): its body centred on pixel (384, 488), its arm on (576, 488),
    // the badge that "Show" adds on (192, 488).
    constexpr int BodyX = 384, BodyY = 488;
    // The body is 200 skeleton units or 128 pixels tall, so one skeleton unit is 0.64 pixels. 32
    // pixels above the centre is the middle of the white half, 32 below the middle of the blue
    // half; the centre line itself would fall on the border between the two.
    constexpr int BodyTopY = BodyY - 32, BodyBottomY = BodyY + 32;
    constexpr int ArmX = 576, ArmY = 488;
    // 250 * 0.64 = 160 pixels, subtracted because window y runs downwards.
    constexpr int LiftedArmY = ArmY - 160;  // 250 skeleton units up
    // 300 skeleton units are 192 pixels, which puts the badge at 384 - 192 and the arm at 384 +
    // 192.
    constexpr int BadgeX = 192, BadgeY = 488;
    constexpr int EmptyX = 900, EmptyY = 200;

    // Builds the level as JSON by hand, one camera and one hero, with the paths of this test's own
    // folder filled in. The pixel constants above follow from the positions and the camera scale
    // written here.
    std::string LevelText(const SkeletonFolder& folder)
    {
        Json::Value level;
        Json::Value& camera = level["CameraGO"];
        camera["EType"] = 0;
        camera["Name"] = "CameraGO";
        camera["ObjectTag"] = "dummy";
        Json::Value& cameraTransform = camera["ZComponents"]["ATransformComp"];
        cameraTransform["Position"]["x"] = 0.0;
        cameraTransform["Position"]["y"] = 0.0;
        cameraTransform["Position"]["z"] = 10.0;
        // Rotation 0 and scale 1 on each axis, so position and camera scale alone decide where
        // things appear.
        for (const char* key : {"Rotation", "Scale"})
            for (const char* axis : {"x", "y", "z"})
                cameraTransform[key][axis] = std::string(key) == "Scale" ? 1.0 : 0.0;
        Json::Value& cameraSection = camera["ZComponents"]["Camera"];
        cameraSection["Name"] = "CameraGO";
        cameraSection["RenderLayer"] = 0;
        cameraSection["RotationModificator"] = 0.0;
        // The 20 units across the window, 1280 / 20 = 64 pixels each; changing it moves all the
        // pixel constants.
        cameraSection["ScaleModication"] = 20.0;
        cameraSection["Space"] = 0;

        Json::Value& hero = level["hero"];
        hero["EType"] = 0;
        hero["Name"] = "hero";
        hero["ObjectTag"] = "player";
        Json::Value& heroTransform = hero["ZComponents"]["ATransformComp"];
        heroTransform["Position"]["x"] = -4.0;
        heroTransform["Position"]["y"] = -2.0;
        heroTransform["Position"]["z"] = 0.0;
        for (const char* key : {"Rotation", "Scale"})
            for (const char* axis : {"x", "y", "z"})
                heroTransform[key][axis] = std::string(key) == "Scale" ? 1.0 : 0.0;
        Json::Value& section = hero["ZComponents"]["SkeletonRenderable"];
        section["Layer"] = 0;
        section["atlasFile"] = folder.File("hero.atlas");
        // The skin with the 100-unit arm, 64 pixels on screen.
        section["bskinName"] = "Plim";
        section["skelFile"] = folder.File("hero.json");
        return level.toStyledString();
    }

    // Allows each channel to be off by up to 8 and ignores alpha.
    bool Near(Rgba c, int r, int g, int b)
    {
        const auto close = [](int a, int e) { return a >= e - 8 && a <= e + 8; };
        return close(c.r, r) && close(c.g, g) && close(c.b, b);
    }

    std::string Describe(Rgba c)
    {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }

    // The real loop with the level above loaded and its hero's skeleton at hand.
    class LevelWithSkeleton : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            game = std::make_unique<GameHarness>("", false);
            // Skips instead of failing where no window can be opened. The skip returns from SetUp
            // and the test body does not run, but TearDown still does.
            if (!game->HasWindow())
                GTEST_SKIP() << "no display";
            // Before the level, because the renderable looks up its shader while it loads.
            Engine::TextureLoader::LoadShaders();
            WriteText(folder.path / "level.json", LevelText(folder));
            GameStateManager::LoadLevel(folder.File("level.json"));
            Engine::GameObject* hero = GameStateManager::FindObjectByName("hero");
            ASSERT_NE(hero, nullptr);
            skeleton = hero->GetComponent<SkeletonRenderable>();
            ASSERT_NE(skeleton, nullptr);
            ASSERT_TRUE(skeleton->IsLoaded());
        }

        void TearDown() override { game.reset(); }

        // Asks GL for the real size of the buffer instead of trusting what the mesh remembers, and
        // leaves no array buffer bound afterwards.
        int VertexBufferBytes() const
        {
            GLint bytes = 0;
            glBindBuffer(GL_ARRAY_BUFFER, skeleton->mesh->vbo);
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            return bytes;
        }

        SkeletonFolder folder;
        std::unique_ptr<GameHarness> game;
        SkeletonRenderable* skeleton = nullptr;
    };
}

TEST_F(LevelWithSkeleton, DrawsEachAttachmentWhereThePosePutsItTintedByTheSpriteColour)
{
    game->RunFrames(2);
    game->SaveScreenshot("SkeletonRenderable_Pose");
    // White above and blue below together show that the picture is the right way up; the flipped v
    // of the mesh is what makes it so.
    EXPECT_TRUE(Near(game->Pixel(BodyX, BodyTopY), 255, 255, 255)) << Describe(game->Pixel(BodyX, BodyTopY));
    EXPECT_TRUE(Near(game->Pixel(BodyX, BodyBottomY), 0, 0, 255)) << Describe(game->Pixel(BodyX, BodyBottomY));
    EXPECT_TRUE(Near(game->Pixel(ArmX, ArmY), 0, 255, 0)) << Describe(game->Pixel(ArmX, ArmY));
    // The body is 128 pixels square: just inside and just outside its edges.
    EXPECT_TRUE(Near(game->Pixel(BodyX - 60, BodyY - 60), 255, 255, 255));
    // Half the body is 64 pixels, so 60 from the centre is just inside the edge and 68 just
    // outside.
    EXPECT_TRUE(Near(game->Pixel(BodyX + 60, BodyY + 60), 0, 0, 255));
    EXPECT_TRUE(Near(game->Pixel(BodyX - 68, BodyY), 0, 0, 0));
    EXPECT_TRUE(Near(game->Pixel(BodyX, BodyY - 68), 0, 0, 0));
    EXPECT_TRUE(Near(game->Pixel(EmptyX, EmptyY), 0, 0, 0));
    // The badge's slot is empty in the setup pose, so its place stays black until "Show" is
    // played.
    EXPECT_TRUE(Near(game->Pixel(BadgeX, BadgeY), 0, 0, 0));

    struct Tint
    {
        ColorRGBA color;
        int body[3];
        int arm[3];
    };
    // The sprite colour multiplies the picture. A red tint turns the white part red and the green
    // arm black, cyan leaves the arm green, and alpha 0 lets the black background through
    // everywhere.
    const Tint tints[] = {
        {{1.0f, 0.0f, 0.0f, 1.0f}, {255, 0, 0}, {0, 0, 0}},
        {{0.0f, 1.0f, 1.0f, 1.0f}, {0, 255, 255}, {0, 255, 0}},
        {{1.0f, 1.0f, 1.0f, 0.0f}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Tint& t : tints)
    {
        *skeleton->color = t.color;
        game->RunFrames(1);
        const Rgba body = game->Pixel(BodyX, BodyTopY), arm = game->Pixel(ArmX, ArmY);
        EXPECT_TRUE(Near(body, t.body[0], t.body[1], t.body[2])) << Describe(body);
        EXPECT_TRUE(Near(arm, t.arm[0], t.arm[1], t.arm[2])) << Describe(arm);
    }
}

TEST_F(LevelWithSkeleton, TwoFramesOfAMovingAnimationDifferWhereTheArmMoves)
{
    skeleton->SetAnimation(0, "Wave", true);
    game->RunFrames(1);
    game->SaveScreenshot("SkeletonRenderable_WaveStart");
    // Makes sure that the first picture was taken before the arm jumps; the pixel values alone
    // would not say why a check failed.
    ASSERT_LT(skeleton->GetTrack(0)->animationTime(), 0.25f);
    const Rgba armBefore = game->Pixel(ArmX, ArmY), liftedBefore = game->Pixel(ArmX, LiftedArmY);
    const Rgba bodyBefore = game->Pixel(BodyX, BodyTopY);

    // The number of frames is meant to pass a quarter second without reaching the end of the loop.
    // The two assertions below confirm it, because after one second the arm would be down again.
    game->RunFrames(20);
    game->SaveScreenshot("SkeletonRenderable_WaveLifted");
    const float time = skeleton->GetTrack(0)->animationTime();
    ASSERT_GE(time, 0.25f);
    ASSERT_LT(time, 1.0f);
    EXPECT_TRUE(Near(armBefore, 0, 255, 0)) << Describe(armBefore);
    EXPECT_TRUE(Near(liftedBefore, 0, 0, 0)) << Describe(liftedBefore);
    EXPECT_TRUE(Near(game->Pixel(ArmX, ArmY), 0, 0, 0)) << Describe(game->Pixel(ArmX, ArmY));
    EXPECT_TRUE(Near(game->Pixel(ArmX, LiftedArmY), 0, 255, 0)) << Describe(game->Pixel(ArmX, LiftedArmY));
    // What the animation does not key stays where it was.
    const Rgba bodyAfter = game->Pixel(BodyX, BodyTopY);
    // Compared exactly, without the tolerance of Near, since the same still body is drawn the same
    // way in both frames.
    EXPECT_EQ(bodyAfter.r, bodyBefore.r);
    EXPECT_EQ(bodyAfter.g, bodyBefore.g);
    EXPECT_EQ(bodyAfter.b, bodyBefore.b);
}

TEST_F(LevelWithSkeleton, BuffersAreResizedForAnAttachmentShownLaterAndForASkeletonLoadedAgain)
{
    struct Case
    {
        const char* what;
        const char* firstSkeleton;
        std::function<void(SkeletonRenderable&, const SkeletonFolder&)> change;
        size_t vertices;
        int badge[3];
    };
    // One row grows the mesh from 8 to 12 vertices while the skeleton stays loaded; the other goes
    // from 12 to 8 by loading another file. `change` runs between two drawn frames, so buffers of
    // the old size exist when the new mesh is uploaded.
    const Case cases[] = {
        {"an animation shows one more attachment", "hero.json",
         [](SkeletonRenderable& s, const SkeletonFolder&) { s.SetAnimation(0, "Show", true); }, 12, {255, 255, 255}},
        // The new mesh holds only its quad, however large the old one's buffers were.
        {"a smaller skeleton is loaded after a larger one", "badge.json",
         [](SkeletonRenderable& s, const SkeletonFolder& f) {
             s.SetFiles("", f.File("hero.atlas"), f.File("hero.json"));
         },
         8, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Loads the row's own starting skeleton, which also drops whatever animation the row
        // before had playing.
        skeleton->SetFiles("", folder.File("hero.atlas"), folder.File(c.firstSkeleton));
        game->RunFrames(1);
        // Equality, not just enough room: a buffer left at an older, larger size would fail here
        // as well.
        EXPECT_EQ(VertexBufferBytes(), int(skeleton->mesh->vertices.size() * sizeof(Vertex)));

        c.change(*skeleton, folder);
        game->RunFrames(1);
        ASSERT_EQ(skeleton->mesh->vertices.size(), c.vertices);
        EXPECT_EQ(VertexBufferBytes(), int(c.vertices * sizeof(Vertex)));
        // The badge is 64 pixels tall and uses the white region, so 16 pixels above its centre is
        // in the white half, away from the border with the blue.
        const Rgba badge = game->Pixel(BadgeX, BadgeY - 16);
        EXPECT_TRUE(Near(badge, c.badge[0], c.badge[1], c.badge[2])) << Describe(badge);
        // Body and arm come before the badge in the mesh and must still be intact after the
        // buffers have changed size.
        EXPECT_TRUE(Near(game->Pixel(BodyX, BodyTopY), 255, 255, 255));
        EXPECT_TRUE(Near(game->Pixel(ArmX, ArmY), 0, 255, 0));
        game->SaveScreenshot(std::string("SkeletonRenderable_Resized") + (c.vertices == 12 ? "Shown" : "Reloaded"));
    }
}
