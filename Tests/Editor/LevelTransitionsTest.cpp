// The editor switch with its auto-save snapshot, and level changes behind the fade,
// driven frame step by frame step without a window.
#include "Editor/EditorFixtures.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Editor/Editor.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/FadeInOut.h"
#include "Game/Menus/MenuComponents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <fstream>

using Engine::GameObject;

namespace
{
    struct CountingState : Engine::GameState
    {
        int initializes = 0, shutdowns = 0;
        std::function<void()> onInitialize;
        void Initialize() override
        {
            ++initializes;
            if (onInitialize)
                onInitialize();
        }
        void Shutdown() override { ++shutdowns; }
    };

    // Nine states so that every go-to index exists; each level holds a camera and one
    // object named after the state.
    class Transitions : public PlacedObjects
    {
    protected:
        void SetUp() override
        {
            PlacedObjects::SetUp();
            ObjectFactory::Register<Engine::Sprite>("Sprite");
            ObjectFactory::Register<Engine::Camera>("Camera");
            ObjectFactory::Register<Engine::Viewport>("Viewport");
            RegisterMenuComponents();
            for (int i = 0; i < StateCount; ++i)
                WriteLevel(i);
            for (int i = 0; i < StateCount; ++i)
                GameStateManager::RegisterState(&states[i], "State" + std::to_string(i));
            std::memset(held, 0, sizeof held);
            InputManager::keyboardState = held;
            InputManager::Reset();
            InputManager::inputLocked = false;
            Application::editorMode = false;
            Application::autoSave = false;
            for (bool& request : Application::goToRequests)
                request = false;
            Application::restartRequest = false;
            GameStateManager::paused = false;
            Enter(5);
            Application::savedStateIndex = 5; // as the run sets it for its first state
        }
        void TearDown() override
        {
            Editor::Reset();
            InputManager::keyboardState = nullptr;
            UnregisterMenuComponents();
            PlacedObjects::TearDown();
            GraphicsManager::worldCamera = GraphicsManager::currentCamera = nullptr;
        }

        void WriteLevel(int index)
        {
            GameObject* camera = Place("CameraGO", {0, 0, 0});
            camera->AddComponent("Camera");
            camera->transform->localPosition = glm::vec3(3, 4, 10); // a new camera puts itself at the origin
            Place("State" + std::to_string(index) + "Thing", {1, 1, 0});
            ASSERT_TRUE(GameStateManager::SaveLevel(GameStateManager::LevelPath("State" + std::to_string(index))));
            GameStateManager::Shutdown();
        }

        void Enter(int index)
        {
            GameStateManager::currentState = index;
            GameStateManager::LoadLevel("default");
            states[index].Initialize();
            for (GameObject* object : GameStateManager::objects)
                if (object->transform)
                    object->transform->Update();
        }

        void CtrlF5() { PressCtrlF5(held); }

        // The part of a frame that matters here: requests, then the objects' updates.
        void Frame()
        {
            Application::UpdateTransitions();
            const std::vector<GameObject*> live = GameStateManager::objects;
            for (GameObject* object : live)
                if (GameStateManager::IsLive(object))
                    object->Update();
        }

        GameObject* Thing(int index) { return GameStateManager::FindObjectByName("State" + std::to_string(index) + "Thing"); }

        static constexpr int StateCount = 9;
        CountingState states[StateCount];
        Uint8 held[SDL_NUM_SCANCODES] = {};
        TempWorkingFolder folder;
    };
}

TEST_F(Transitions, CtrlF5WhileInputIsLockedOrWithoutKeyboardDoesNothing)
{
    InputManager::inputLocked = true;
    CtrlF5();
    EXPECT_FALSE(Application::editorMode);
    InputManager::inputLocked = false;

    InputManager::keyboardState = nullptr;
    InputManager::keyPressed[SDL_SCANCODE_F5] = true;
    Application::ToggleEditor();
    EXPECT_FALSE(Application::editorMode);
    InputManager::keyboardState = held;

    InputManager::keyPressed[SDL_SCANCODE_F5] = true; // F5 without Ctrl
    Application::ToggleEditor();
    EXPECT_FALSE(Application::editorMode);
}

TEST_F(Transitions, WithAutoSaveOffTheSwitchOnlyFlipsTheEditorMode)
{
    GameObject* thing = Thing(5);
    CtrlF5();
    EXPECT_TRUE(Application::editorMode);
    CtrlF5();
    EXPECT_FALSE(Application::editorMode);
    EXPECT_FALSE(std::filesystem::exists(GameStateManager::autoSaveFile));
    EXPECT_EQ(Thing(5), thing); // nothing reloaded
    EXPECT_EQ(states[5].shutdowns, 0);
}

TEST_F(Transitions, WithAutoSaveLeavingSnapshotsAndReenteringRestoresTheSnapshot)
{
    Application::autoSave = true;
    Application::savedStateIndex = 5;
    CtrlF5(); // on: no snapshot of this run yet, so the live level stays
    EXPECT_TRUE(Application::editorMode);
    Thing(5)->transform->localPosition = glm::vec3(7, 7, 0); // an edit
    CtrlF5(); // off: snapshot
    EXPECT_FALSE(Application::editorMode);
    ASSERT_TRUE(std::filesystem::exists(GameStateManager::autoSaveFile));
    EXPECT_EQ(Application::savedStateIndex, 5);

    Thing(5)->transform->localPosition = glm::vec3(-3, 0, 0); // play moves it
    GameObject* before = Thing(5);
    CtrlF5(); // on again in the same state: the snapshot comes back
    EXPECT_TRUE(Application::editorMode);
    ASSERT_NE(Thing(5), nullptr);
    EXPECT_NE(Thing(5), before);
    EXPECT_EQ(Thing(5)->transform->localPosition, glm::vec3(7, 7, 0));
    EXPECT_EQ(states[5].shutdowns, 1);
    EXPECT_EQ(states[5].initializes, 2);
}

TEST_F(Transitions, LeavingWithAutoSaveSetsTheCameraToTheInGameSize)
{
    Application::autoSave = true;
    Editor::inGameCameraSize = 65.0f;
    CtrlF5();
    ASSERT_NE(GraphicsManager::currentCamera, nullptr);
    GraphicsManager::currentCamera->ScaleModication = 140.0f; // zoomed out in the editor
    CtrlF5();
    EXPECT_EQ(GraphicsManager::currentCamera->ScaleModication, 65.0f);
}

TEST_F(Transitions, ReenteringInAnotherStateReloadsThatStatesOwnLevel)
{
    Application::autoSave = true;
    CtrlF5();
    CtrlF5(); // snapshot of state 5
    GameStateManager::ChangeState(6);
    states[6].Initialize();
    Thing(6)->transform->localPosition = glm::vec3(9, 9, 0);
    CtrlF5();
    ASSERT_NE(Thing(6), nullptr);
    EXPECT_EQ(Thing(6)->transform->localPosition, glm::vec3(1, 1, 0)); // the file's
    EXPECT_EQ(Thing(5), nullptr);
    EXPECT_EQ(states[5].shutdowns, 2); // its own change, then the switch's
}

TEST_F(Transitions, AFailedAutoSaveIsNotLoadedOverTheLiveLevel)
{
    // A file where the auto-save folder should be: the snapshot cannot be written.
    std::filesystem::create_directories("Resources/JSON");
    std::ofstream("Resources/JSON/AutoSave") << "in the way";
    Application::autoSave = true;
    CtrlF5();
    Thing(5)->transform->localPosition = glm::vec3(7, 7, 0);
    testing::internal::CaptureStdout();
    CtrlF5(); // off: the write fails
    GameObject* live = Thing(5);
    CtrlF5(); // on: nothing to restore
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Resources/JSON/AutoSave/AutoSave.json"), std::string::npos) << printed;
    EXPECT_EQ(Thing(5), live);
    EXPECT_EQ(live->transform->localPosition, glm::vec3(7, 7, 0));
    EXPECT_EQ(states[5].shutdowns, 0);
    EXPECT_TRUE(Application::editorMode);
}

TEST_F(Transitions, AGoToRequestFadesThenEntersTheNewState)
{
    Application::goToRequests[2] = true; // the tutorial, state 4
    Frame();
    GameObject* fadeObject = GameStateManager::FindObjectByTag("fade");
    ASSERT_NE(fadeObject, nullptr);
    EXPECT_TRUE(fadeObject->transient) << "a save during the fade leaves it out";
    auto* fade = fadeObject->GetComponent<FadeInOut>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->fading);
    // Fitted to the camera's view, one unit below it.
    EXPECT_EQ(fadeObject->transform->localPosition, glm::vec3(3, 4, 9));
    EXPECT_EQ(fadeObject->transform->localScale, glm::vec3(float(ScreenWidth), float(ScreenHeight), 0));

    int frames = 1;
    while (!fade->done && frames < 500)
    {
        Frame();
        ++frames;
        ASSERT_EQ(GameStateManager::currentState, 5);
    }
    EXPECT_EQ(frames, 102);
    EXPECT_GE(fadeObject->GetComponent<Engine::Sprite>()->color->a, 1.0f);
    Frame();
    EXPECT_EQ(GameStateManager::currentState, 4);
    EXPECT_EQ(states[4].initializes, 1);
    EXPECT_FALSE(Application::goToRequests[2]);
    EXPECT_NE(Thing(4), nullptr);
    EXPECT_EQ(GameStateManager::FindObjectByTag("fade"), nullptr); // left with the old level
}

TEST_F(Transitions, TheRequestIsClearedAfterTheNewStateHasStarted)
{
    // A state that asks for itself as it starts is entered once: its own ask is served
    // by the change that is under way.
    states[4].onInitialize = [] { Application::goToRequests[2] = true; };
    Application::goToRequests[2] = true; // the tutorial, state 4
    for (int i = 0; i < 103; ++i)
        Frame();
    ASSERT_EQ(GameStateManager::currentState, 4);
    EXPECT_EQ(states[4].initializes, 1);
    EXPECT_FALSE(Application::goToRequests[2]);
    for (int i = 0; i < 110; ++i)
        Frame();
    EXPECT_EQ(states[4].initializes, 1) << "no second fade into the same state";
    EXPECT_EQ(GameStateManager::FindObjectByTag("fade"), nullptr);
}

TEST_F(Transitions, TwoRequestsAreServedOneFadeAfterTheOther)
{
    Application::goToRequests[1] = true; // credits, state 3
    Application::restartRequest = true;
    Frame();
    std::vector<GameObject*> fades;
    GameStateManager::FindObjectsByTag(fades, "fade");
    EXPECT_EQ(fades.size(), 1u);
    for (int i = 0; i < 102; ++i)
        Frame();
    EXPECT_EQ(GameStateManager::currentState, 3);
    EXPECT_TRUE(Application::restartRequest);
    for (int i = 0; i < 103; ++i)
        Frame();
    EXPECT_EQ(GameStateManager::currentState, 3); // the restart reloads where it is
    EXPECT_EQ(states[3].initializes, 2);
    EXPECT_FALSE(Application::restartRequest);
}

TEST_F(Transitions, AFadeObjectWithoutOverlayOrNeverStartedDoesNotBlock)
{
    GameObject* plain = Place("fade", {0, 0, 0}, {1, 1}, "fade"); // no FadeInOut
    plain->AddComponent("Sprite");
    Application::goToRequests[0] = true;
    Frame();
    auto* fade = plain->GetComponent<FadeInOut>();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->fading);
    for (int i = 0; i < 103; ++i)
        Frame();
    EXPECT_EQ(GameStateManager::currentState, 0);

    // An idle overlay (the menu's own, or one out of a snapshot) is started, not waited on.
    GameObject* idle = Place("menuFade", {0, 0, 0}, {1, 1}, "fade");
    idle->AddComponent("Sprite");
    idle->AddComponent("FadeInOut");
    Application::goToRequests[3] = true;
    for (int i = 0; i < 103; ++i)
        Frame();
    EXPECT_EQ(GameStateManager::currentState, 5);
}

TEST_F(Transitions, AFadeWithNothingToShowIsDoneAtOnce)
{
    GameObject* bare = PlaceBare("fade");
    bare->tag = "fade";
    bare->AddComponent("ATransformComp");
    Application::goToRequests[0] = true;
    Frame(); // gets an overlay, starts it; with no sprite it is done at its first step
    Frame();
    EXPECT_EQ(GameStateManager::currentState, 0);
}
