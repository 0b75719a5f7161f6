// The light component: the sprite whose tint is its colour, and its file section.
// On screen it is covered with the particles (ParticlesGraphicsTest).
#include "GraphicsTestSupport.h"

#include "Engine/Core/DeferredRelease.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/Light.h"
#include "Support/HeadlessGui.h"

#include <gtest/gtest.h>
#include <imgui.h>

using namespace GraphicsTest;
using Engine::GameObject;
using Engine::Light;
using Engine::Sprite;

namespace
{
    // Gives each test a set of registered creators, two small textures loaded under the names
    // "Default" and "lamp", and a camera whose layers sprites can join. Tests pass the objects
    // they build through Made, so that TearDown can shut them down before the shared state goes.
    class LightWithoutWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterHeadlessCreators();
            ObjectFactory::Register<Light>("Light");
            ResetRendererState();
            WriteSolidPng(folder.File("default.png"), {255, 255, 255, 255});
            WriteSolidPng(folder.File("lamp.png"), {255, 200, 0, 255});
            // Both textures must be loaded before a test builds a light: the sprite that a light
            // adds looks "Default" up while it initialises.
            Engine::TextureLoader::Load(folder.File("default.png"), "Default");
            Engine::TextureLoader::Load(folder.File("lamp.png"), "lamp");
            camera = MakeObject("CameraGO", {"Camera"})->GetComponent<Engine::Camera>();
        }
        void TearDown() override
        {
            // The recorded objects go first, while the manager and the renderer state still exist.
            for (GameObject* object : made)
                object->Shutdown();
            GameStateManager::Shutdown();
            Engine::ReleaseDeferred();
            ResetRendererState();
        }

        // Returns the same pointer it records, so a creating call can be wrapped in place.
        GameObject* Made(GameObject* object)
        {
            made.push_back(object);
            return object;
        }

        TempFolder folder;
        Engine::Camera* camera = nullptr;
        std::vector<GameObject*> made;
    };

    // Counts by the name a component is stored under, which also reveals a second sprite that
    // GetComponent alone would not show.
    size_t SpriteCount(const GameObject* object)
    {
        size_t count = 0;
        for (const auto& entry : object->components)
            count += entry.first == "Sprite";
        return count;
    }
}

TEST_F(LightWithoutWindow, CreatorDefaultsAreARadiusOfTenAndAFullCircle)
{
    // The factory hands back a base pointer that the test owns; the cast then proves the concrete
    // type.
    std::unique_ptr<Engine::FBase> made(ObjectFactory::Create("Light"));
    auto* light = dynamic_cast<Light*>(made.get());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Radius, 10.0f);
    EXPECT_EQ(light->Angle, 360.0f);
}

TEST_F(LightWithoutWindow, LightWithoutASpriteAddsOneDrawnWithDefaultInWorldLayerZero)
{
    GameObject* object = Made(MakeObject("Lamp", {"Light"}));
    auto* light = object->GetComponent<Light>();
    ASSERT_EQ(SpriteCount(object), 1u);
    Sprite* sprite = object->GetComponent<Sprite>();
    EXPECT_EQ(light->sprite, sprite);
    EXPECT_EQ(light->transform, object->transform);
    EXPECT_EQ(sprite->texture, Engine::TextureLoader::FindTexture("Default")) << "initialised on adding";
    EXPECT_EQ(sprite->Space, 0);
    ASSERT_FALSE(camera->layers.empty());
    // A count of exactly one catches both a sprite missing from the layer and one registered
    // twice.
    EXPECT_EQ(std::count(camera->layers[0].begin(), camera->layers[0].end(), sprite), 1);
}

TEST_F(LightWithoutWindow, LightOnASpritedObjectUsesThatSpriteAndAddsNothing)
{
    GameObject* object = Made(MakeObject("Torch", {"Sprite"}));
    Sprite* own = object->GetComponent<Sprite>();
    // The texture is changed before the light arrives, so a light that replaced or reset the
    // sprite would show "Default" again.
    own->SetTexture("lamp");
    object->AddComponent("Light");
    EXPECT_EQ(SpriteCount(object), 1u);
    EXPECT_EQ(object->GetComponent<Light>()->sprite, own);
    EXPECT_EQ(own->texture, Engine::TextureLoader::FindTexture("lamp"));
}

TEST_F(LightWithoutWindow, LevelLightFindsTheSpriteReadFromTheSameFile)
{
    // "Light" sorts before "Sprite", so the light initialises first and must not add a second one.
    LevelFile level;
    level.Camera({0, 0, 10}, 64.0f);
    LevelFile::SpriteSpec spec;
    spec.textureName = "lamp";
    spec.texturePath = folder.File("lamp.png");
    spec.color = {1.0f, 0.5f, 0.0f, 1.0f};
    // Layer 2 differs from layer 0, where an added sprite lands, so the check below proves the
    // sprite came from the file.
    spec.layer = 2;
    level.Sprite("Torch", spec);
    level.root["Torch"]["ZComponents"]["Light"]["Angle"] = 45.0;
    level.root["Torch"]["ZComponents"]["Light"]["Radius"] = 3.5;
    level.Save(folder.File("level.json"));
    GameStateManager::LoadLevel(folder.File("level.json"));

    GameObject* torch = GameStateManager::FindObjectByName("Torch");
    ASSERT_NE(torch, nullptr);
    auto* light = torch->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(SpriteCount(torch), 1u);
    EXPECT_EQ(light->sprite, torch->GetComponent<Sprite>());
    EXPECT_FLOAT_EQ(light->sprite->color->g, 0.5f) << "the light's colour is the sprite's";
    EXPECT_EQ(light->sprite->Layer, 2);
    EXPECT_EQ(light->Angle, 45.0f);
    EXPECT_EQ(light->Radius, 3.5f);
}

TEST_F(LightWithoutWindow, FileSectionRoundTripsAngleAndRadius)
{
    Json::Value section;
    // 92.25 and 0.5 are exact in binary, so going from double to float and back loses nothing and
    // the sections can be compared whole.
    section["Angle"] = 92.25;
    section["Radius"] = 0.5;
    Light light;
    Engine::JsonCursor it(section);
    light.ReadJson(it);
    EXPECT_EQ(light.Angle, 92.25f);
    EXPECT_EQ(light.Radius, 0.5f);

    Json::Value written;
    light.WriteJson(written);
    // ReadJson is given the contents of the section, while WriteJson nests them under "Light".
    // Comparing the whole section also fails on a missing or extra key.
    EXPECT_EQ(written["Light"], section);
    EXPECT_TRUE(written["Light"]["Angle"].isDouble());
}

TEST_F(LightWithoutWindow, LightOnAnObjectWithoutTransformSaysSoAndStillTakesASprite)
{
    GameObject* object = Made(GameStateManager::NewObjectRecord());
    // Capture surrounds the one call, so the exact comparison covers all that adding the light
    // prints.
    testing::internal::CaptureStdout();
    object->AddComponent("Light");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, " Not Transform detected\n");
    auto* light = object->GetComponent<Light>();
    EXPECT_EQ(light->transform, nullptr);
    EXPECT_NE(light->sprite, nullptr);
}

TEST_F(LightWithoutWindow, InspectorLooksTheSpriteUpAgainAfterTheEditorRemovedIt)
{
    GameObject* object = Made(MakeObject("Lamp", {"Light"}));
    auto* light = object->GetComponent<Light>();
    object->RemoveComponent("Sprite");
    Engine::ReleaseDeferred();

    StartHeadlessGui();
    ImGui::NewFrame();
    ImGui::Begin("Component Manager Window");
    light->Inspect();
    ImGui::End();
    ImGui::Render();
    ImGui::DestroyContext();
    EXPECT_EQ(light->sprite, nullptr);
}
