// The fade overlay's steps and fitting, and the credits trigger.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Event.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/Credits.h"
#include "Game/Menus/FadeInOut.h"
#include "Game/Menus/MenuComponents.h"

#include <gtest/gtest.h>
#include <json/json.h>

using Engine::GameObject;

namespace
{
    // Component types are created by name, so the fixture registers those the fade needs before a
    // test places objects. The pause flag and camera pointers are static and outlive a test, so
    // they are put back to a known state around each one.
    class Overlay : public PlacedObjects
    {
    protected:
        void SetUp() override
        {
            PlacedObjects::SetUp();
            ObjectFactory::Register<Engine::Sprite>("Sprite");
            ObjectFactory::Register<Engine::Camera>("Camera");
            RegisterMenuComponents();
            GameStateManager::paused = false;
        }
        void TearDown() override
        {
            UnregisterMenuComponents();
            PlacedObjects::TearDown();
            // WithoutACameraTheOverlayStillFades depends on this: a pointer kept from an earlier
            // test would give the overlay a view to fit.
            GraphicsManager::worldCamera = GraphicsManager::currentCamera = nullptr;
        }

        // A camera object whose view is the given number of pixels wide and high.
        GameObject* CameraWithView(glm::vec3 at, float width, float height)
        {
            GameObject* camera = Place("CameraGO", {0, 0, 0});
            camera->AddComponent("Camera");
            // Set after AddComponent, because a new camera moves itself to the origin and would
            // overwrite an earlier position.
            camera->transform->localPosition = at;
            Engine::Viewport& view = *camera->GetComponent<Engine::Camera>()->viewport;
            // The edges start at 100 and 20 rather than 0, so a fit that reads right or top alone
            // fails: a 1280 by 720 view has right 1380 and top 740, and only the differences give
            // the size.
            view.left = 100.0f;
            view.right = 100.0f + width;
            view.bottom = 20.0f;
            view.top = 20.0f + height;
            return camera;
        }

        // Returns the overlay and hands its owner back through the reference, since the tests need
        // both. The sprite is required by Alpha, which reads its colour without a null check.
        FadeInOut* MakeFade(GameObject*& object)
        {
            object = Place("fadeObject", {0, 0, 0});
            object->AddComponent("Sprite");
            object->AddComponent("FadeInOut");
            return object->GetComponent<FadeInOut>();
        }

        static float Alpha(GameObject* object) { return object->GetComponent<Engine::Sprite>()->color->a; }
    };
}

TEST_F(Overlay, StartsTransparentBlackTaggedFadeAtDepthTen)
{
    GameObject* object = nullptr;
    FadeInOut* fade = MakeFade(object);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(object->tag, "fade");
    EXPECT_EQ(object->transform->localPosition.z, 10.0f);
    const ColorRGBA& colour = *object->GetComponent<Engine::Sprite>()->color;
    EXPECT_EQ(colour.r + colour.g + colour.b + colour.a, 0.0f);
    EXPECT_FALSE(fade->fading);
    EXPECT_FALSE(fade->done);
    EXPECT_EQ(fade->alphaStep, 0.01f);

    Json::Value json;
    fade->WriteJson(json);
    // A missing key would read as a null value, which does not equal integer 0, so this also
    // proves that the entry was written.
    EXPECT_EQ(json["FadeInOut"], Json::Value(0));
}

// The overlay tests its alpha before adding the next step. A hundred additions of 0.01f end just
// below 1, the 101st passes it, and the 102nd update finds it there and sets done.
TEST_F(Overlay, DoneOnThe102ndUpdatedFrameAndPausedOrIdleFramesDoNotCount)
{
    GameObject* object = nullptr;
    FadeInOut* fade = MakeFade(object);
    for (int i = 0; i < 5; ++i)
        object->Update(); // not started
    EXPECT_EQ(Alpha(object), 0.0f);

    fade->StartFade();
    for (int i = 0; i < 101; ++i)
    {
        // Each pass makes one running and one paused update. If paused ones counted, the 102nd
        // update would fall in pass 51 and the assertion below would fail.
        object->Update();
        GameStateManager::paused = true;
        object->Update();
        GameStateManager::paused = false;
        ASSERT_FALSE(fade->done) << "frame " << i + 1;
    }
    EXPECT_GT(Alpha(object), 1.0f); // 101 additions of 0.01 in single precision
    object->Update();
    EXPECT_TRUE(fade->done);
}

TEST_F(Overlay, FitsTheCameraViewAndASecondStartKeepsTheAlpha)
{
    CameraWithView({3, 4, 10}, 1280, 720);
    GameObject* object = nullptr;
    FadeInOut* fade = MakeFade(object);
    fade->StartFade();
    EXPECT_EQ(object->transform->localScale, glm::vec3(1280, 720, 0));
    // The overlay takes the camera's x and y and sits one unit below its z: 10 gives 9 here, and
    // 20 gives 19 after the move.
    EXPECT_EQ(object->transform->localPosition, glm::vec3(3, 4, 9));
    // Thirty steps bring alpha to about 0.3, so a second start that reset it to 0 would show.
    for (int i = 0; i < 30; ++i)
        object->Update();
    const float alpha = Alpha(object);

    GameStateManager::FindObjectByName("CameraGO")->transform->localPosition = glm::vec3(-5, 0, 20);
    fade->StartFade();
    EXPECT_EQ(object->transform->localPosition, glm::vec3(-5, 0, 19));
    EXPECT_EQ(Alpha(object), alpha);
}

TEST_F(Overlay, WithoutACameraTheOverlayStillFades)
{
    GameObject* object = nullptr;
    FadeInOut* fade = MakeFade(object);
    object->transform->localScale = glm::vec3(2, 2, 1);
    fade->StartFade();
    // With no view to fit, StartFade leaves the scale alone, and the fade still takes its usual
    // 102 updates.
    EXPECT_EQ(object->transform->localScale, glm::vec3(2, 2, 1));
    for (int i = 0; i < 102; ++i)
        object->Update();
    EXPECT_TRUE(fade->done);
}

// The tag must match exactly, including case. Credits is called directly, without being attached
// to an object.
TEST(CreditsTrigger, OnlyGoMainMenuAsksForTheMenu)
{
    Credits credits;
    Engine::GameObject other;
    struct Case
    {
        const char* tag;
        bool requested;
    } cases[] = {{"GoMainMenu", true}, {"gomainmenu", false}, {"player", false}, {"GoCredits", false}};
    for (const Case& c : cases)
    {
        // The request flags are static, so the true left by the first case would otherwise make
        // the following ones fail.
        Application::goToRequests[0] = false;
        other.tag = c.tag;
        Engine::Collision touch(&other);
        credits.OnEvent(&touch);
        credits.OnEvent(&touch); // twice in a row is still one request
        EXPECT_EQ(Application::goToRequests[0], c.requested) << c.tag;
        // The other six slots must stay untouched, even for GoCredits, which resembles a request
        // of its own. They are not reset here, so they have to be false on entry.
        for (int i = 1; i < 7; ++i)
            EXPECT_FALSE(Application::goToRequests[i]);
    }
    // OnEvent receives a base pointer, so it has to tell a collision from other events before it
    // looks for a tag.
    Engine::Event notACollision;
    Application::goToRequests[0] = false;
    credits.OnEvent(&notACollision);
    EXPECT_FALSE(Application::goToRequests[0]);

    Json::Value json;
    credits.WriteJson(json);
    EXPECT_EQ(json["Credits"], Json::Value(0));
}
