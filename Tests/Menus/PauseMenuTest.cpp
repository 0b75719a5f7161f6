// Opening and closing the pause menu: the toggle, its frame counts, the pointer proxy,
// where the panel goes, the controller's start and what a level file keeps of it.
#include "Menus/PauseMenuFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/CollisionSystem.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Menus/Button.h"
#include "Game/Menus/pause_menu.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace
{
    // Four buttons, each followed by its light. These eight objects are the whole of menuObjects
    // once the menu is open; the pointer proxy is not counted there.
    const char* const MainColumn[] = {"continue", "light_continue", "options", "light_options",
                                      "mainmenu", "light_mainmenu", "exit",    "light_exit"};

    // Compares by address, so it tells whether this very collider is registered. A null object or
    // one without a box gives false.
    bool InDynamicList(Engine::GameObject* object)
    {
        auto* box = object ? object->GetComponent<Engine::physics::BoxCollider>() : nullptr;
        const auto& list = CollisionSystem::dynamicColliders;
        return box && std::find(list.begin(), list.end(), box) != list.end();
    }
}

using PauseMenu = LevelWithPauseMenu;

TEST_F(PauseMenu, EscapePausesAndTheMainButtonsComeOnTheTwentySecondFrame)
{
    PressEscape();
    Step();
    EXPECT_TRUE(GameStateManager::paused);
    EXPECT_TRUE(menu->open);
    EXPECT_EQ(menu->state, PauseMenuState::Opening);
    EXPECT_EQ(menu->panelSkeleton->currentAnimation, "Open");
    EXPECT_TRUE(menu->panelSkeleton->IsActive());

    // One frame for the key plus these 20 make 21, the last frame without buttons. The next single
    // step is the 22nd.
    Step(20);
    EXPECT_FALSE(Live("continue")) << "21 frames after the key press the panel still opens";
    Step();
    for (const char* name : MainColumn)
        EXPECT_TRUE(Live(name)) << name;
    EXPECT_EQ(menu->state, PauseMenuState::Opened);
    EXPECT_TRUE(menu->toggleArmed);
    EXPECT_TRUE(PauseMenuCursorResetRequest);
    EXPECT_EQ(menu->menuObjects.size(), 8u);

    // The looping pose follows one frame after the buttons, on the 23rd.
    Step();
    EXPECT_EQ(menu->panelSkeleton->currentAnimation, "Opened");
}

TEST_F(PauseMenu, EscapeAgainClosesTheMenuAndHidesThePanelAfterTheClosing)
{
    OpenMenu();
    PressEscape();
    Step();
    EXPECT_FALSE(GameStateManager::paused);
    EXPECT_EQ(menu->state, PauseMenuState::Closing);
    EXPECT_EQ(menu->panelSkeleton->currentAnimation, "Close");
    // Buttons and proxy vanish on the first closing frame, while the panel itself stays active
    // until the closing has played out.
    for (const char* name : MainColumn)
        EXPECT_FALSE(Live(name)) << name;
    EXPECT_FALSE(Live("mouse"));
    EXPECT_TRUE(menu->menuObjects.empty());

    // The frame that took the key counts as the first of 22, so after 20 more the menu is still
    // open and one further step closes it.
    Step(20);
    EXPECT_TRUE(menu->open) << "the closing plays for 22 frames";
    Step();
    EXPECT_FALSE(menu->open);
    EXPECT_EQ(menu->state, PauseMenuState::Closed);
    EXPECT_FALSE(menu->panelSkeleton->IsActive());
    EXPECT_TRUE(menu->toggleArmed);
}

TEST_F(PauseMenu, KeysDuringTheOpeningOrTheClosingChangeNothing)
{
    PressEscape();
    Step(5);
    PressEscape();
    Step();
    EXPECT_TRUE(GameStateManager::paused);
    EXPECT_EQ(menu->state, PauseMenuState::Opening);
    // 5 + 1 + 16 = 22 frames. The second press, on the 6th, neither restarts the count nor turns
    // the opening into a closing.
    Step(16);
    EXPECT_TRUE(Live("continue"));

    PressEscape();
    Step(3);
    PressEscape();
    PlugController(true);
    PressPad(SDL_CONTROLLER_BUTTON_START);
    Step();
    EXPECT_FALSE(GameStateManager::paused);
    EXPECT_EQ(menu->state, PauseMenuState::Closing);
    // 3 + 1 + 18 = 22 again, with Escape and Start both pressed on the 4th closing frame.
    Step(18);
    EXPECT_EQ(menu->state, PauseMenuState::Closed);
    EXPECT_FALSE(Live("continue"));
}

TEST_F(PauseMenu, WhatTogglesTheMenu)
{
    struct Case
    {
        const char* what;
        bool escape;
        bool start;
        bool controller;
        bool locked;
        bool pauses;
    };
    const Case cases[] = {
        {"Escape", true, false, false, false, true},
        {"Start with a controller", false, true, true, false, true},
        {"Start without a controller", false, true, false, false, false},
        {"Escape while input is locked", true, false, false, true, false},
        {"Start while input is locked", false, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so each begins by bringing the menu back to closed. The
        // third case depends on this: the proxy that the second one opened must be gone after
        // Initialize and a single step.
        GameStateManager::paused = false;
        menu->Initialize();
        PlugController(c.controller);
        InputManager::inputLocked = c.locked;
        // Both flags are assigned, not just set, so a row with false also clears what was there.
        InputManager::keyPressed[SDL_SCANCODE_ESCAPE] = c.escape;
        InputManager::padPressed[SDL_CONTROLLER_BUTTON_START] = c.start;
        Step();
        InputManager::inputLocked = false;
        EXPECT_EQ(GameStateManager::paused, c.pauses);
        EXPECT_EQ(menu->open, c.pauses);
        EXPECT_EQ(Live("mouse") != nullptr, c.pauses);
        // Longer than the 22 frames of an opening, so a case that paused has reached its opened
        // state before the next one resets it.
        Step(25);
    }
}

TEST_F(PauseMenu, ThePointerProxyIsAnInvisibleGhostThatFollowsTheMouse)
{
    InputManager::mouseX = ScreenWidth / 2 + 100;
    InputManager::mouseY = ScreenHeight / 2 - 50;
    PressEscape();
    Step();
    Engine::GameObject* proxy = Live("mouse");
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->tag, "mouse");
    EXPECT_TRUE(InDynamicList(proxy));
    auto* box = proxy->GetComponent<Engine::physics::BoxCollider>();
    EXPECT_TRUE(box->Gosth);
    EXPECT_EQ(glm::vec2(box->Size), glm::vec2(0.1f));
    EXPECT_EQ(proxy->transform->localScale, glm::vec3(0.1f));
    // The proxy appears at depth 7.9 and stands at 9.0 once the menu is open, nearer to the camera
    // at 10 than the panel at 7.8.
    EXPECT_FLOAT_EQ(proxy->transform->localPosition.z, 7.9f);
    EXPECT_EQ(AlphaOf("mouse"), 0.0f);

    Step(22);
    const glm::vec3 at = PositionOf("mouse");
    // 66 units across 1280 pixels.
    const float perPixel = CameraScale / float(ScreenWidth);
    // 100 pixels right and 50 up of the centre are 5.15625 and 2.578125 units, so the proxy is
    // expected at (10.15625, 4.578125). A smaller mouseY means a higher world y.
    EXPECT_NEAR(at.x, CameraX + 100 * perPixel, 1e-4f);
    EXPECT_NEAR(at.y, CameraY + 50 * perPixel, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 9.0f);
}

TEST_F(PauseMenu, EveryOpeningShowsThePanelAndItsButtonsAtTheSamePlaceOnScreen)
{
    Engine::ATransformComp* panel = menu->panelTransform;
    // While hidden the panel waits 15 units below the camera, at y = -13. Opening moves it to 10
    // below, y = -8, and slightly back to depth 7.8.
    EXPECT_EQ(panel->localPosition, glm::vec3(CameraX, CameraY - 15.0f, 7.9f));
    EXPECT_EQ(panel->localScale, glm::vec3(3.0f, 3.0f, 0.0f));
    EXPECT_FALSE(menu->panelSkeleton->IsActive());

    // Where "continue" stands on screen, as a share of the camera's width from its centre.
    const auto onScreen = [&](const char* name) {
        // Camera position and scale are read at each call, so a measurement after the camera has
        // changed uses the new view.
        const glm::vec3 at = PositionOf(name);
        const glm::vec3 view = camera->transform->localPosition;
        const float width = camera->GetComponent<Engine::Camera>()->ScaleModication;
        return glm::vec2((at.x - view.x) / width, (at.y - view.y) / width);
    };
    const auto close = [&] {
        PressEscape();
        // 22 frames of closing and one to spare, so the next Escape is taken as a fresh opening.
        Step(23);
    };

    PressEscape();
    Step();
    EXPECT_EQ(panel->localPosition, glm::vec3(CameraX, CameraY - 10.0f, 7.8f));
    Step(21);
    EXPECT_FLOAT_EQ(panel->localPosition.y, CameraY - 10.0f) << "the first pause of a level too";
    // -8 + 18.333336 puts the button at y = 10.333336, which is 8.333336 above the camera or about
    // 0.1263 of its width.
    EXPECT_NEAR(PositionOf("continue").y, CameraY - 10.0f + 18.333336f, 1e-4f);
    const glm::vec2 first = onScreen("continue");

    // "No" to "Exit" leaves the column where it is, and so does the next opening.
    ButtonOf("exit")->DoAction();
    // No step lies between the two actions, so "exit" has to create the "no" button at once and
    // not on the next frame.
    ButtonOf("no")->DoAction();
    Step();
    EXPECT_EQ(onScreen("continue"), first);
    close();
    OpenMenu();
    EXPECT_EQ(onScreen("continue"), first);

    // Moved and zoomed out (a drama area) in between: the same place on screen still.
    close();
    // The camera now stands at (12, -1) and shows 88 units. To keep its share of the screen,
    // "continue" must move to about y = -1 + 0.1263 * 88 = 10.11.
    camera->transform->localPosition += glm::vec3(7.0f, -3.0f, 0.0f);
    camera->GetComponent<Engine::Camera>()->ScaleModication = 88.0f;
    OpenMenu();
    EXPECT_NEAR(onScreen("continue").x, first.x, 1e-5f);
    EXPECT_NEAR(onScreen("continue").y, first.y, 1e-5f);
    // The expected share is about -0.1515 of the width: "exit" lies 10 units below "continue" at
    // scale 66 and 13.33 units at scale 88.
    EXPECT_NEAR(onScreen("exit").y - onScreen("continue").y, -2.4f * 1000.0f / 720.0f / 22.0f, 1e-5f)
        << "the column keeps its spacing on screen";
}

TEST_F(PauseMenu, AControllerStartsTheNavigationTheFrameAfterTheButtonsCome)
{
    OpenMenu();
    EXPECT_EQ(AlphaOf("light_continue"), 0.0f);
    Step();
    EXPECT_TRUE(PauseMenuCursorResetRequest) << "without a controller the request waits";
    EXPECT_FALSE(menu->navigating);
    EXPECT_EQ(AlphaOf("light_continue"), 0.0f);

    // The waiting request is consumed on the first frame that finds a controller, and navigation
    // then lights the first button, cursor 0.
    PlugController(true);
    Step();
    EXPECT_FALSE(PauseMenuCursorResetRequest);
    EXPECT_TRUE(menu->navigating);
    EXPECT_EQ(menu->cursor, 0);
    EXPECT_EQ(AlphaOf("light_continue"), 1.0f);
}

TEST_F(PauseMenu, ARequestLeftFromAnEarlierOpeningDoesNotStartTheNextOne)
{
    OpenMenu();
    PressEscape();
    // No controller was plugged in, so the request raised by the first opening has not been
    // consumed when the second one starts.
    Step(23);
    PlugController(true);
    PressPad(SDL_CONTROLLER_BUTTON_START);
    Step(2);
    EXPECT_FALSE(menu->navigating) << "no buttons yet to navigate";
    // 2 + 20 = 22 frames: the buttons have just come, and navigation begins one frame later, as in
    // a first opening.
    Step(20);
    EXPECT_FALSE(menu->navigating);
    Step();
    EXPECT_TRUE(menu->navigating);
}

TEST_F(PauseMenu, ResumeThenEscapeDuringTheClosingLeavesTheGameRunning)
{
    OpenMenu();
    Button* resume = ButtonOf("continue");
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->type, ButtonType::Resume);
    resume->DoAction();
    // Resume clears the pause inside DoAction, before a frame runs. The closing is therefore
    // already under way when Escape arrives, and that key must not pause the game again.
    EXPECT_FALSE(GameStateManager::paused);
    Step();
    PressEscape();
    Step();
    EXPECT_FALSE(GameStateManager::paused);
    Step(22);
    EXPECT_EQ(menu->state, PauseMenuState::Closed);
    EXPECT_FALSE(menu->open);
}

TEST_F(PauseMenu, ALevelSavedWithTheMenuOpenKeepsOnlyTheFlagAndLoadsClosed)
{
    OpenMenu();
    Json::Value section;
    menu->WriteJson(section);
    EXPECT_EQ(section["pause_menu"]["active"], Json::Value(true));

    // The process id in the name keeps test processes running in parallel from writing to the same
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("plim_pause_" + std::to_string(::getpid()) + ".json")).string();
    ASSERT_TRUE(GameStateManager::SaveLevel(path));
    Json::Value level;
    ASSERT_TRUE(Engine::ParseJsonFile(path, level));
    std::filesystem::remove(path);
    EXPECT_TRUE(level.isMember("PauseMenu"));
    EXPECT_TRUE(level.isMember("CameraGO"));
    for (const char* name : {"continue", "light_continue", "exit", "mouse"})
        EXPECT_FALSE(level.isMember(name)) << name << " is the menu's own, not the level's";

    Engine::JsonCursor it(section["pause_menu"]);
    menu->ReadJson(it);
    // Reading restores the saved flag as it is; Initialize then drops it, so a level saved while
    // paused does not start with an open menu.
    EXPECT_TRUE(menu->open);
    menu->Initialize();
    EXPECT_FALSE(menu->open);
    EXPECT_EQ(menu->state, PauseMenuState::Closed);
}

TEST_F(PauseMenu, ALevelLoadedWhileThePauseFlagIsSetStartsRunning)
{
    GameStateManager::paused = true;
    // The pause flag is static and can survive from the level before. Initialize clears it, so the
    // first Escape opens the menu.
    menu->Initialize();
    EXPECT_FALSE(GameStateManager::paused);
    PressEscape();
    Step();
    EXPECT_TRUE(GameStateManager::paused);
    EXPECT_TRUE(menu->open);
}

TEST_F(PauseMenu, WithoutThePanelSkeletonTheKeyDoesNothing)
{
    // Removed after the menu was built, so the menu has to notice the loss when the key arrives.
    // It must then refuse the whole opening: no pause, no open flag and no pointer proxy.
    pauseObject->RemoveComponent("SkeletonRenderable");
    PressEscape();
    Step();
    EXPECT_FALSE(GameStateManager::paused);
    EXPECT_FALSE(menu->open);
    EXPECT_FALSE(Live("mouse"));
}
