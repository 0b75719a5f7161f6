// Camera maths and bookkeeping without a window: projection, pointer picking,
// layers, registration and the camera's file section.
#include "GraphicsTestSupport.h"

#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

using namespace GraphicsTest;
using Engine::Camera;
using Engine::Sprite;

namespace
{
    // Size that the replaced Camera::windowSize reports. It is separate from ScreenWidth and
    // ScreenHeight, so a test can resize the window while those keep their 1280 by 720.
    int fakeWindowWidth = 1280;
    int fakeWindowHeight = 720;

    // Runs cameras and sprites against the static GraphicsManager state with a made-up window
    // size. That state is shared between tests, so it is reset before and after each one. Tests
    // make the camera before their sprites, because a sprite joins a camera's layers as it is
    // added to its object.
    class CameraWithoutWindow : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            RegisterHeadlessCreators();
            ResetRendererState();
            ScreenWidth = 1280;
            ScreenHeight = 720;
            fakeWindowWidth = 1280;
            fakeWindowHeight = 720;
            Camera::windowSize = [](int& w, int& h) {
                w = fakeWindowWidth;
                h = fakeWindowHeight;
            };
        }
        void TearDown() override
        {
            // Some tests have already shut an object or its camera down by now, so Shutdown has to
            // stand being called a second time. The renderer state is reset only afterwards.
            for (Engine::GameObject* object : made)
                object->Shutdown();
            ResetRendererState();
            ScreenWidth = 1280;
            ScreenHeight = 720;
        }

        Camera* MakeCamera(const std::string& name = "CameraGO")
        {
            Engine::GameObject* object = MakeObject(name, {"Camera"});
            made.push_back(object);
            return object->GetComponent<Camera>();
        }

        Sprite* MakeSprite(const std::string& name, float z = 0.0f)
        {
            Engine::GameObject* object = MakeObject(name, {});
            // The depth is set before the sprite component is added, so the sprite already stands
            // at its z when it enters a layer.
            object->transform->localPosition.z = z;
            object->AddComponent("Sprite");
            made.push_back(object);
            return object->GetComponent<Sprite>();
        }

        // Objects to shut down in TearDown. A test that calls MakeObject itself has to push the
        // result here.
        std::vector<Engine::GameObject*> made;
    };
}

// The visible height is scale * height / width: 60 * 720 / 1280 = 33.75, and 5 * 1080 / 1920 =
// 2.8125. A square window shows as much vertically as horizontally.
TEST(CameraProjection, ScaleIsTheVisibleWidthAndTheHeightFollowsTheWindowAspect)
{
    struct Case
    {
        float scale;
        int width, height;
        float visibleWidth, visibleHeight;
    };
    const Case cases[] = {
        {60.0f, 1280, 720, 60.0f, 33.75f},
        {60.0f, 960, 540, 60.0f, 33.75f},
        {5.0f, 1920, 1080, 5.0f, 2.8125f},
        {64.0f, 1000, 1000, 64.0f, 64.0f},
    };
    for (const Case& c : cases)
    {
        const glm::mat4 p = GraphicsManager::ProjectionMatrix(c.scale, c.width, c.height);
        // The top right corner of the visible area has to land on clip position (1, 1). Its z of
        // -1 is one unit in front of the camera, which looks down the negative z axis.
        const glm::vec4 corner = p * glm::vec4(c.visibleWidth / 2, c.visibleHeight / 2, -1.0f, 1.0f);
        EXPECT_NEAR(corner.x, 1.0f, 1e-5f) << c.width << "x" << c.height;
        EXPECT_NEAR(corner.y, 1.0f, 1e-5f) << c.width << "x" << c.height;
    }
}

TEST(CameraProjection, ViewMovesTheCameraToTheOriginAndTurnsAgainstItsRotation)
{
    Engine::ATransformComp t;
    t.localPosition = glm::vec3(5.0f, 2.0f, 10.0f);
    t.localRotation.z = 1.5707964f;
    const glm::mat4 view = GraphicsManager::ViewMatrix(t);
    const glm::vec4 atCamera = view * glm::vec4(5.0f, 2.0f, 0.0f, 1.0f);
    EXPECT_NEAR(atCamera.x, 0.0f, 1e-5f);
    EXPECT_NEAR(atCamera.y, 0.0f, 1e-5f);
    // The point lies at z 0 and the camera at z 10, so it ends up 10 units in front, which is -10
    // in view space.
    EXPECT_NEAR(atCamera.z, -10.0f, 1e-5f);
    // A point one unit up from the camera appears to its right when the camera is turned a quarter left.
    const glm::vec4 above = view * glm::vec4(5.0f, 3.0f, 0.0f, 1.0f);
    EXPECT_NEAR(above.x, 1.0f, 1e-5f);
    EXPECT_NEAR(above.y, 0.0f, 1e-5f);
}

TEST(CameraProjection, DepthAboveNearPlaneIsClippedAndBelowIsKept)
{
    Engine::ATransformComp t;
    t.localPosition = glm::vec3(0.0f, 0.0f, 10.0f);
    const glm::mat4 pv = GraphicsManager::ProjectionMatrix(60.0f, 1280, 720) * GraphicsManager::ViewMatrix(t);
    // Divides by w to get the normalised depth, where -1 is the near plane and values from -1 to 1
    // are kept.
    const auto depth = [&](float z) {
        const glm::vec4 c = pv * glm::vec4(0.0f, 0.0f, z, 1.0f);
        return c.z / c.w;
    };
    // Seen from z 10, a point at z 9 is 1 unit away and visible, while 9.95 is only 0.05 away.
    // Anything above z 9.9 is cut off by the near plane.
    EXPECT_LT(depth(9.0f), 1.0f);
    EXPECT_GT(depth(9.0f), -1.0f);
    EXPECT_LT(depth(9.95f), -1.0f); // closer than the near plane of 0.1
}

TEST_F(CameraWithoutWindow, ScreenToWorldTable)
{
    Camera* camera = MakeCamera();
    struct Case
    {
        const char* what;
        float scale;
        glm::vec4 viewport; // bottom, left, right, top
        float rotation;
        glm::vec2 objectScale;
        // Pixels measured from the window's centre with y pointing up, unlike the pointer position
        // that PointerToWorld takes.
        glm::vec2 point;
        glm::vec2 expected;
    };
    const float quarter = 1.5707964f;
    // At scale 60 a full 1280 by 720 viewport gives 60 / 1280 = 0.046875 units per pixel. So 640
    // pixels make 30 units, and (64, 64) makes (3, 3), which an object scale of (2, 3) turns into
    // (6, 9). In the left-half viewport the same 60 units span 640 pixels: the window's centre is
    // 320 pixels right of the viewport's centre, again 30 units.
    const Case cases[] = {
        {"centre", 60, {0, 0, 1280, 720}, 0, {1, 1}, {0, 0}, {0, 0}},
        {"right edge", 60, {0, 0, 1280, 720}, 0, {1, 1}, {640, 0}, {30, 0}},
        {"top edge", 60, {0, 0, 1280, 720}, 0, {1, 1}, {0, 360}, {0, 16.875f}},
        {"zoomed in", 30, {0, 0, 1280, 720}, 0, {1, 1}, {-640, -360}, {-15, -8.4375f}},
        // Left half of the window: its centre (-320 from the window centre) is the camera's centre.
        {"left-half viewport", 60, {0, 0, 640, 720}, 0, {1, 1}, {-320, 0}, {0, 0}},
        {"left-half viewport edge", 60, {0, 0, 640, 720}, 0, {1, 1}, {0, 0}, {30, 0}},
        {"scaled object", 60, {0, 0, 1280, 720}, 0, {2, 3}, {64, 64}, {6, 9}},
        // The turn goes by minus the object's angle, as the screen matrix is built.
        {"turned object", 60, {0, 0, 1280, 720}, quarter, {1, 1}, {640, 0}, {0, -30}},
    };
    // One camera serves all cases, so each pass sets every value the table varies. The position is
    // left alone, since its x and y are 0 here; the next test covers it.
    for (const Case& c : cases)
    {
        camera->ScaleModication = c.scale;
        camera->viewport->bottom = c.viewport.x;
        camera->viewport->left = c.viewport.y;
        camera->viewport->right = c.viewport.z;
        camera->viewport->top = c.viewport.w;
        camera->transform->localRotation.z = c.rotation;
        camera->transform->localScale = glm::vec3(c.objectScale, 1.0f);
        const glm::vec2 world = camera->ScreenToWorld(c.point);
        EXPECT_NEAR(world.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(world.y, c.expected.y, 1e-4f) << c.what;
    }
}

// Pixels count from the top left with y going down. At scale 64 a pixel is 64 / 1280 = 0.05 units,
// so (900, 200) is 260 right of and 160 above the centre, or (13, 8) units. With the camera at (3,
// -2) that gives world (16, 6), which the two matrices must project back to the same pixel.
TEST_F(CameraWithoutWindow, PointerToWorldAddsTheCameraPositionAndRoundTripsThroughTheProjection)
{
    Camera* camera = MakeCamera();
    camera->ScaleModication = 64.0f;
    camera->transform->localPosition = glm::vec3(3.0f, -2.0f, 10.0f);
    camera->transform->Update();
    const glm::mat4 pv = GraphicsManager::ProjectionMatrix(64.0f, 1280, 720) *
                         GraphicsManager::ViewMatrix(*camera->transform);
    for (glm::ivec2 pixel : {glm::ivec2(640, 360), glm::ivec2(0, 0), glm::ivec2(900, 200), glm::ivec2(1279, 719)})
    {
        const glm::vec2 world = camera->PointerToWorld(pixel.x, pixel.y);
        const glm::vec4 clip = pv * glm::vec4(world, 0.0f, 1.0f);
        const float px = (clip.x / clip.w + 1.0f) * 0.5f * 1280.0f;
        const float py = (1.0f - clip.y / clip.w) * 0.5f * 720.0f;
        EXPECT_NEAR(px, float(pixel.x), 0.01f);
        EXPECT_NEAR(py, float(pixel.y), 0.01f);
    }
}

TEST_F(CameraWithoutWindow, ScreenToWorldFollowsTheReportedWindowSize)
{
    Camera* camera = MakeCamera();
    camera->ScaleModication = 60.0f;
    // The window shrank to 960 but the viewport still covers 1280 pixels.
    fakeWindowWidth = 960;
    // With the window at 1280 the same point gives 30, as the table's right edge shows. The
    // smaller result proves that the reported size takes part in the calculation.
    const glm::vec2 world = camera->ScreenToWorld({640.0f, 0.0f});
    EXPECT_NEAR(world.x, 16.875f, 1e-4f);
}

TEST_F(CameraWithoutWindow, ResetViewportCoversTheWindowWhenItStartsAtTheCorner)
{
    Camera* camera = MakeCamera();
    camera->viewport->right = 300;
    camera->viewport->top = 200;
    fakeWindowWidth = 960;
    fakeWindowHeight = 540;
    // The new size has to come from windowSize, because ScreenWidth and ScreenHeight still hold
    // 1280 and 720.
    camera->ResetViewport();
    EXPECT_FLOAT_EQ(camera->viewport->left, 0);
    EXPECT_FLOAT_EQ(camera->viewport->bottom, 0);
    EXPECT_FLOAT_EQ(camera->viewport->right, 960);
    EXPECT_FLOAT_EQ(camera->viewport->top, 540);
}

// With no file behind it, the camera gets its defaults: scale 60, z 10 and a viewport over the
// whole window. Being the only camera, it also fills both the world and the current slot.
TEST_F(CameraWithoutWindow, CameraMadeAtRunTimeStandsAtZTenShowingSixtyUnits)
{
    Camera* camera = MakeCamera();
    EXPECT_EQ(GraphicsManager::worldCamera, camera);
    EXPECT_EQ(GraphicsManager::currentCamera, camera);
    EXPECT_FLOAT_EQ(camera->ScaleModication, 60.0f);
    EXPECT_EQ(camera->transform->localPosition, glm::vec3(0.0f, 0.0f, 10.0f));
    ASSERT_NE(camera->viewport, nullptr);
    EXPECT_FLOAT_EQ(camera->viewport->right, 1280.0f);
    EXPECT_FLOAT_EQ(camera->viewport->top, 720.0f);
}

TEST_F(CameraWithoutWindow, CameraReadFromAFileKeepsItsScaleAndBecomesTheWorldCameraWhateverItsSpace)
{
    Json::Value section;
    ASSERT_TRUE(Engine::ParseJsonText(R"({"Name":"Main","RenderLayer":4,"RotationModificator":0.5,
                                          "ScaleModication":64.0,"Space":1})", section));
    Engine::GameObject* object = MakeObject("CameraGO", {});
    made.push_back(object);
    // An x and y different from the run-time default of (0, 0, 10) show that initialising does not
    // move a camera that was read from a file.
    object->transform->localPosition = glm::vec3(7.0f, 1.0f, 10.0f);
    Engine::JsonCursor it(section);
    object->AddComponentSerialized("Camera", it);
    Camera* camera = object->GetComponent<Camera>();
    EXPECT_EQ(camera->Space, 1);
    EXPECT_EQ(camera->Name, "Main");
    // Reading alone keeps the file's Space of 1; Initialize is what forces Space and RenderLayer
    // to 0. From then on the file's values are gone, and writing the camera stores the zeros.
    object->Initialize();
    EXPECT_EQ(camera->Space, 0);
    EXPECT_EQ(camera->RenderLayer, 0);
    EXPECT_FLOAT_EQ(camera->ScaleModication, 64.0f);
    EXPECT_FLOAT_EQ(camera->RotationModificator, 0.5f);
    EXPECT_EQ(object->transform->localPosition, glm::vec3(7.0f, 1.0f, 10.0f));
    EXPECT_EQ(GraphicsManager::worldCamera, camera);
    EXPECT_EQ(GraphicsManager::hudCamera, nullptr);

    Json::Value written;
    camera->WriteJson(written);
    EXPECT_EQ(written["Camera"]["Name"].asString(), "Main");
    EXPECT_DOUBLE_EQ(written["Camera"]["ScaleModication"].asDouble(), 64.0);
    EXPECT_DOUBLE_EQ(written["Camera"]["RotationModificator"].asDouble(), 0.5);
    EXPECT_EQ(written["Camera"]["RenderLayer"].asInt(), 0);
    EXPECT_EQ(written["Camera"]["Space"].asInt(), 0);
    // JsonCpp returns member names sorted, so the expected list is alphabetical. The comparison is
    // exact: a field added to the camera's section has to be added here too.
    EXPECT_EQ(written["Camera"].getMemberNames(),
              (std::vector<std::string>{"Name", "RenderLayer", "RotationModificator", "ScaleModication", "Space"}));
}

TEST_F(CameraWithoutWindow, AddingToLayerThreeCreatesLayersZeroToThreeAllActive)
{
    Camera* camera = MakeCamera();
    Sprite* sprite = MakeSprite("a");
    // Making the camera and the sprite has already filled the lists, so both are emptied to watch
    // them grow from nothing. They have to stay the same length, as one index is used for both.
    camera->layers.clear();
    camera->layerActive.clear();
    // Index 3 needs four entries, so layers 0 to 2 are created empty along with it.
    camera->AddToLayer(3, sprite);
    ASSERT_EQ(camera->layers.size(), 4u);
    EXPECT_EQ(camera->layerActive, std::vector<bool>(4, true));
    EXPECT_EQ(camera->layers[3], std::vector<Sprite*>{sprite});

    camera->layerActive[2] = false;
    Sprite* other = MakeSprite("b");
    camera->AddToLayer(2, other);
    EXPECT_FALSE(camera->layerActive[2]) << "an existing inactive layer stays inactive";
}

TEST_F(CameraWithoutWindow, OutOfRangeLayersAreClampedWithOneLine)
{
    Camera* camera = MakeCamera();
    struct Case
    {
        int asked;
        int used;
    };
    // The accepted range is 0 to MaxRenderLayer inclusive, which makes at most MaxRenderLayer + 1
    // layers. The value of two billion shows that clamping comes before the list grows; otherwise
    // this call would try to create that many layers.
    for (Case c : {Case{-3, 0}, Case{GraphicsManager::MaxRenderLayer + 1, GraphicsManager::MaxRenderLayer},
                   Case{2000000000, GraphicsManager::MaxRenderLayer}})
    {
        Sprite* sprite = MakeSprite("s");
        testing::internal::CaptureStdout();
        GraphicsManager::SetRenderLayer(c.asked, 0, sprite);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(sprite->Layer, c.used);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_NE(out.find(std::to_string(c.asked)), std::string::npos) << out;
        EXPECT_LE(camera->layers.size(), size_t(GraphicsManager::MaxRenderLayer + 1));
        // The sprite was already listed when it was made, so a count of 1 also shows that setting
        // the layer did not add it twice.
        EXPECT_EQ(std::count(camera->layers[c.used].begin(), camera->layers[c.used].end(), sprite), 1);
    }
}

TEST_F(CameraWithoutWindow, SetRenderLayerMovesBetweenCamerasAndNeverListsTwice)
{
    Camera* world = MakeCamera("CameraGO");
    Camera* hud = MakeCamera("Hud");
    // MakeCamera leaves each new camera in the world slot, so the HUD camera gets its Space
    // afterwards and is registered again. Registering world after it takes the world slot back.
    hud->Space = 1;
    GraphicsManager::RegisterCamera(hud);
    GraphicsManager::RegisterCamera(world);
    ASSERT_EQ(GraphicsManager::worldCamera, world);
    ASSERT_EQ(GraphicsManager::hudCamera, hud);

    Sprite* sprite = MakeSprite("s");
    // Counts the sprite over all layers of a camera, so a leftover entry in its old layer is
    // noticed as well.
    const auto count = [&](Camera* camera) {
        int n = 0;
        for (auto& layer : camera->layers)
            n += int(std::count(layer.begin(), layer.end(), sprite));
        return n;
    };
    EXPECT_EQ(count(world), 1);
    GraphicsManager::SetRenderLayer(0, 0, sprite);
    GraphicsManager::SetRenderLayer(2, 0, sprite);
    EXPECT_EQ(count(world), 1);
    EXPECT_EQ(world->layers[2].size(), 1u);

    GraphicsManager::SetRenderLayer(1, 1, sprite);
    EXPECT_EQ(count(world), 0);
    EXPECT_EQ(count(hud), 1);
    EXPECT_EQ(hud->layers[1], std::vector<Sprite*>{sprite});

    // The sprite leaves its old camera even though no new one takes it, and still remembers the
    // layer and space it was given.
    GraphicsManager::SetRenderLayer(4, 2, sprite);
    EXPECT_EQ(count(world) + count(hud), 0) << "space 2 has no camera";
    EXPECT_EQ(sprite->Space, 2);
    EXPECT_EQ(sprite->Layer, 4);
}

// The sprites are made in the order front, back, middleA, middleB. The two at z 0 must keep that
// order, so the sort has to be stable; with an unstable one, equal depths could change places.
TEST_F(CameraWithoutWindow, SortLayersPutsSmallerLocalZFirstAndKeepsEqualDepthsInOrder)
{
    Camera* camera = MakeCamera();
    Sprite* front = MakeSprite("front", 1.0f);
    Sprite* back = MakeSprite("back", -1.0f);
    Sprite* middleA = MakeSprite("middleA", 0.0f);
    Sprite* middleB = MakeSprite("middleB", 0.0f);
    camera->SortLayers();
    EXPECT_EQ(camera->layers[0], (std::vector<Sprite*>{back, middleA, middleB, front}));
}

TEST_F(CameraWithoutWindow, ShutdownEmptiesOnlyTheSlotsThatHoldThisCamera)
{
    Camera* level = MakeCamera("CameraGO");
    Camera* second = MakeCamera("Other"); // steals the world slot
    ASSERT_EQ(GraphicsManager::worldCamera, second);
    // The level camera lost its slots when the second one was made, so its shutdown must not clear
    // what now belongs to another camera.
    level->Shutdown();
    EXPECT_EQ(GraphicsManager::worldCamera, second);
    EXPECT_EQ(GraphicsManager::currentCamera, second);

    Camera* hud = MakeCamera("Hud");
    hud->Space = 1;
    GraphicsManager::RegisterCamera(hud);
    hud->isHud = 1;
    // Making the HUD camera took over the world and current slots, so the second camera is put
    // back by hand before its own shutdown is tested.
    GraphicsManager::worldCamera = second;
    GraphicsManager::currentCamera = second;
    second->Shutdown();
    EXPECT_EQ(GraphicsManager::worldCamera, nullptr);
    EXPECT_EQ(GraphicsManager::hudCamera, hud);
    EXPECT_EQ(GraphicsManager::currentCamera, nullptr) << "the world slot is empty, so no current camera";
    GraphicsManager::currentCamera = hud;
    hud->Shutdown();
    EXPECT_EQ(GraphicsManager::hudCamera, nullptr);
    EXPECT_EQ(GraphicsManager::currentCamera, nullptr) << "no dangling current camera";
}

TEST_F(CameraWithoutWindow, RegisterAndSetCurrentCameraCases)
{
    Camera* world = MakeCamera("CameraGO");
    Camera* hud = MakeCamera("Loading");
    hud->Space = 1;
    GraphicsManager::RegisterCamera(hud);
    EXPECT_EQ(GraphicsManager::hudCamera, hud);
    // The HUD camera has held the world slot since it was made. Registering it with Space 1 fills
    // the HUD slot but does not clear the old entry; that lasts until another world camera
    // registers.
    EXPECT_EQ(GraphicsManager::worldCamera, hud) << "registering fills the named slot only";
    hud->isHud = 1;
    GraphicsManager::RegisterCamera(world);
    EXPECT_EQ(GraphicsManager::currentCamera, world);

    // Cameras are looked up by the name given to MakeCamera, and an unknown name leaves the
    // current camera as it was.
    GraphicsManager::SetCurrentCamera("Loading");
    EXPECT_EQ(GraphicsManager::currentCamera, hud);
    GraphicsManager::SetCurrentCamera("nobody");
    EXPECT_EQ(GraphicsManager::currentCamera, hud);
    GraphicsManager::SetCurrentCamera("CameraGO");
    EXPECT_EQ(GraphicsManager::currentCamera, world);

    // A HUD camera registering again does not take the current slot.
    GraphicsManager::RegisterCamera(hud);
    EXPECT_EQ(GraphicsManager::currentCamera, world);
    // Spaces other than 0 and 1 fill no slot.
    Camera* odd = MakeCamera("Odd");
    odd->Space = 5;
    // Making the odd camera put it in the world slot, so the slot is restored first. Otherwise the
    // check below could not tell whether registering had changed it.
    GraphicsManager::worldCamera = world;
    GraphicsManager::RegisterCamera(odd);
    EXPECT_EQ(GraphicsManager::worldCamera, world);
}

TEST_F(CameraWithoutWindow, SpriteShutdownLeavesTheLayersOfItsCamera)
{
    Camera* camera = MakeCamera();
    Sprite* a = MakeSprite("a");
    Sprite* b = MakeSprite("b");
    // The layers hold plain pointers, so a sprite that shuts down has to take itself out, or the
    // camera would keep an entry for it.
    a->owner->Shutdown();
    EXPECT_EQ(camera->layers[0], std::vector<Sprite*>{b});
}

TEST_F(CameraWithoutWindow, ScrollLayerMovesEveryObjectOfThatLayerAndItsChildren)
{
    Camera* camera = MakeCamera();
    Sprite* a = MakeSprite("a");
    Engine::GameObject* child = MakeObject("child", {});
    made.push_back(child);
    child->transform->localPosition.x = 4.0f;
    // The link is made by hand on both sides: children and hasChildren on the parent, parent on
    // the child. The child has no sprite and is in no layer, so it can only be moved through its
    // parent.
    a->owner->children.push_back(child);
    a->owner->hasChildren = true;
    child->parent = a->owner;
    Sprite* other = MakeSprite("other");
    GraphicsManager::SetRenderLayer(1, 0, other);

    // The step is -1 * 0.5 = -0.5, which takes the parent from 0 to -0.5 and the child from 4 to
    // 3.5. The sprite in layer 1 stays where it is.
    camera->ScrollLayer(0, -1.0f, 0.5f);
    EXPECT_FLOAT_EQ(a->owner->transform->localPosition.x, -0.5f);
    EXPECT_FLOAT_EQ(child->transform->localPosition.x, 3.5f);
    EXPECT_FLOAT_EQ(other->owner->transform->localPosition.x, 0.0f);
    camera->ScrollLayer(7, 1.0f, 1.0f); // beyond the layers: nothing
    EXPECT_FLOAT_EQ(a->owner->transform->localPosition.x, -0.5f);
}

TEST_F(CameraWithoutWindow, EveryShippedLevelHasACameraGOThatBecomesTheWorldCamera)
{
    int levels = 0;
    // The path is relative, so the test has to run from the directory that contains Resources.
    for (const auto& entry : std::filesystem::directory_iterator("Resources/JSON/Demos"))
    {
        if (entry.path().extension() != ".json")
            continue;
        ++levels;
        const std::string path = entry.path().string();
        testing::internal::CaptureStdout(); // other components of the level are not registered here
        GameStateManager::LoadLevel(path);
        testing::internal::GetCapturedStdout();
        Camera* camera = GraphicsManager::worldCamera;
        ASSERT_NE(camera, nullptr) << path;
        EXPECT_EQ(camera->owner->GetName(), "CameraGO") << path;
        EXPECT_EQ(GraphicsManager::currentCamera, camera) << path;
        EXPECT_GE(camera->ScaleModication, 30.0f) << path;
        // Sprites stand at z 0 and the near plane is 0.1 in front of the camera.
        EXPECT_GT(camera->transform->localPosition.z, 1.0f) << path;
    }
    // Without this check, a folder with no level files would let the test pass without looking at
    // anything.
    EXPECT_GT(levels, 0);
    GameStateManager::LoadLevel("no/such/level.json");
}
