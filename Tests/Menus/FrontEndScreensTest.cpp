// The level select, options, controls and credits screens on their real level files.
#include "Menus/MenuFixture.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/JsonFile.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/Components/Texture.h"
#include "Engine/Editor/EditorTools.h"
#include "Game/Menus/MenuScreen.h"
#include "Platform/System/Cursor.h"
#include "Support/EngineFixture.h"

#include <algorithm>
#include <string>

using Engine::GameObject;

namespace
{
    class FrontEnd : public MenuTest
    {
    protected:
        // One frame of the current screen with the pointer on an object, clicking.
        void ClickOn(const std::string& name)
        {
            PointAt(name);
            Click();
            Current()->Update();
            NextFrame();
        }

        // Sets only the button flag. The caller has to plug in a controller first: the credits
        // cases show that B is ignored without one.
        void PadButton(SDL_GameControllerButton button)
        {
            InputManager::padPressed[button] = true;
            Current()->Update();
            NextFrame();
        }

        // The default wait of 600 ms is longer than the level select's 500 ms repeat delay, so a
        // plain call counts as a new move. Tests of the delay itself pass their own wait.
        void Stick(int x, int y, uint32_t waitMs = 600)
        {
            AdvanceMs(waitMs);
            InputManager::leftStickDirX = x;
            InputManager::leftStickDirY = y;
            Current()->Update();
            // Centred again before the frame ends, so that a later Update in the same test does
            // not see the stick still held and move once more.
            InputManager::leftStickDirX = InputManager::leftStickDirY = 0;
            NextFrame();
        }

        // Looked up anew on each call, so once a click has changed the state, the next helper
        // updates the screen that was entered.
        static Engine::GameState* Current() { return GameStateManager::CurrentState(); }

        // A screen's cursor keeps the default tag, so the editor lists and picks it,
        // and a save of the screen's level still leaves it out.
        static void ExpectRunTimeCursor(GameObject* cursor)
        {
            ASSERT_NE(cursor, nullptr);
            EXPECT_EQ(cursor->tag, "dummy");
            EXPECT_TRUE(cursor->transient);
            const auto listed = EditorTools::FilterObjects(GameStateManager::objects, "", "");
            EXPECT_NE(std::find(listed.begin(), listed.end(), cursor), listed.end());
            EXPECT_TRUE(EditorTools::IsPickable(cursor));
            const std::string file = TestGlobals::ScratchFolder() + "/screen.json";
            ASSERT_TRUE(GameStateManager::SaveLevel(file));
            Json::Value saved;
            ASSERT_TRUE(Engine::ParseJsonFile(file, saved));
            EXPECT_FALSE(saved.isMember(cursor->name)) << cursor->name;
            EXPECT_FALSE(saved.empty()) << "the screen's own objects are saved";
        }
    };

    // A follow that only shows it was added.
    struct FollowStandIn : Engine::ILogic
    {
    };
}

// The box runs from x 8 to 12 and y 19 to 21. A point at x 8.01 is inside while x 8 is not, so two
// objects that only share an edge can never both be hit.
TEST_F(FrontEnd, MenuHitTestIsStrictlyInside)
{
    struct Case
    {
        glm::vec2 point;
        bool inside;
    };
    // A 4 x 2 box centred on (10, 20).
    const Case cases[] = {
        {{10, 20}, true},   {{8.01f, 20}, true},  {{11.99f, 20.99f}, true}, {{8, 20}, false},
        {{12, 20}, false},  {{10, 19}, false},    {{10, 21}, false},        {{7, 20}, false},
        {{10, 25}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(MenuScreen::IsInside(c.point, {10, 20}, {4, 2}), c.inside) << c.point.x << ", " << c.point.y;
        // A mirrored object has a negative scale. Its hit area must be the same as for the
        // positive size, whatever the sign.
        EXPECT_EQ(MenuScreen::IsInside(c.point, {10, 20}, {-4, -2}), c.inside) << "a mirrored object";
    }
}

// ---- Level select

TEST_F(FrontEnd, LevelSelectMakesAHiddenPointerAndACursorThatIsNeverSaved)
{
    Enter(1);
    Level_Select& select = states.select;
    for (GameObject* button : select.buttons)
        ASSERT_NE(button, nullptr);
    ExpectRunTimeCursor(select.cursorObject);
    EXPECT_EQ(select.cursorObject->transform->localScale, glm::vec3(3, 3, 1));
    ASSERT_NE(MenuScreen::SpriteOf(select.cursorObject)->texture, nullptr);
    EXPECT_EQ(MenuScreen::SpriteOf(select.cursorObject)->texture->name, "cursor");
    EXPECT_EQ(select.selection, 0);
    EXPECT_EQ(select.repeatDelay, 500u);
    for (int i = 0; i < Level_Select::ChoiceCount; ++i)
        EXPECT_EQ(ScaleOf(Level_Select::ButtonNames[i]), Level_Select::ScaleOf(i, false))
            << "the file holds the size the pad restores";
}

TEST_F(FrontEnd, LevelSelectClickAndPadAEnterEachChoicesState)
{
    // Indexed by choice: 0, the tutorial, enters state 4, and the last one goes back to the main
    // menu, state 0.
    const int targets[] = {4, 5, 6, 7, 8, 0};
    for (int i = 0; i < Level_Select::ChoiceCount; ++i)
    {
        SCOPED_TRACE(Level_Select::ButtonNames[i]);
        Enter(1);
        ClickOn(Level_Select::ButtonNames[i]);
        EXPECT_EQ(GameStateManager::currentState, targets[i]);

        // The click has left the level select, so it is entered again before the same choice is
        // tried with the pad.
        Enter(1);
        PlugController();
        // Written directly, so this test does not depend on the stick's move table or its clock.
        states.select.selection = i;
        PadButton(SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(GameStateManager::currentState, targets[i]);
        PlugController(false);
    }
    // Two entries: one from the click and one from pad button A.
    EXPECT_EQ(states.Entered(4), 2);
    EXPECT_EQ(states.Entered(8), 2);
}

TEST_F(FrontEnd, LevelSelectStickMovesFollowTheCardsOnScreen)
{
    // x -1, x +1, y +1 (down), y -1 (up); the same index where the stick does nothing.
    const int expected[Level_Select::ChoiceCount][4] = {
        {2, 1, 3, 5}, {0, 2, 3, 5}, {1, 0, 4, 5}, {4, 4, 5, 0}, {3, 3, 5, 2}, {5, 5, 0, 3},
    };
    const glm::ivec2 sticks[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    Enter(1);
    PlugController();
    for (int from = 0; from < Level_Select::ChoiceCount; ++from)
        for (int d = 0; d < 4; ++d)
        {
            SCOPED_TRACE("from " + std::to_string(from) + " direction " + std::to_string(d));
            // Set again for every direction, because the previous push may have moved it. From 0,
            // for example, left gives 2, right 1, down 3 and up 5.
            states.select.selection = from;
            Stick(sticks[d].x, sticks[d].y);
            EXPECT_EQ(states.select.selection, expected[from][d]);
        }
}

TEST_F(FrontEnd, LevelSelectEnlargesTheChoiceMovesEveryHalfSecondAndTakesADiagonalWhole)
{
    Enter(1);
    PlugController();
    Stick(1, 0, 0);
    EXPECT_EQ(states.select.selection, 1) << "the first move needs no wait";
    EXPECT_EQ(ScaleOf("Tutorial"), glm::vec3(10, 8, 1)) << "back to its size when left";
    // One more Update with the stick at rest, so the larger size is checked on a frame that begins
    // with the new choice.
    Current()->Update();
    EXPECT_EQ(ScaleOf("Level1_1"), glm::vec3(11, 9, 1));
    // 500 ms after the last move is refused and 1 ms more is accepted, so the limit is strict. It
    // also shows that a refused push does not restart the clock.
    Stick(1, 0, 500);
    EXPECT_EQ(states.select.selection, 1) << "not more than 500 ms yet";
    Stick(1, 0, 1);
    EXPECT_EQ(states.select.selection, 2);

    // From "Tutorial", right and down at once: both moves of its row, the vertical last.
    states.select.selection = 0;
    // Right alone would end on 1, so reaching 3 shows that the downward move was taken in the same
    // frame.
    Stick(1, 1);
    EXPECT_EQ(states.select.selection, 3);

    states.select.selection = Level_Select::Menu;
    Current()->Update();
    EXPECT_EQ(ScaleOf("Menu"), glm::vec3(8, 5, 1));
    EXPECT_EQ(MenuScreen::AlphaOf(states.select.cursorObject), 0.0f) << "no cursor with a controller";
}

TEST_F(FrontEnd, LevelSelectInEditorModeIgnoresClicksButNotThePad)
{
    Enter(1);
    Application::editorMode = true;
    ClickOn("Level2_2");
    EXPECT_EQ(GameStateManager::currentState, 1);
    PlugController();
    PadButton(SDL_CONTROLLER_BUTTON_A);
    // State 4 belongs to choice 0, so the ignored click on "Level2_2" did not move the selection
    // either.
    EXPECT_EQ(GameStateManager::currentState, 4);
}

TEST_F(FrontEnd, LevelSelectCursorFollowsThePointer)
{
    Enter(1);
    PointAt(glm::vec2(12.0f, -3.0f));
    Current()->Update();
    // The other half of the rule checked with a controller, where the same cursor has alpha 0.
    EXPECT_EQ(MenuScreen::AlphaOf(states.select.cursorObject), 1.0f);
    EXPECT_NEAR(states.select.cursorObject->transform->localPosition.x, 12.0f, 0.03f);
    EXPECT_NEAR(states.select.cursorObject->transform->localPosition.y, -3.0f, 0.03f);
}

// ---- Options screen

TEST_F(FrontEnd, OptionsScreenSetsUpItsPanelAndChangesTheWindow)
{
    Enter(2);
    Level_Options& options = states.options;
    ASSERT_NE(options.backgroundSkeleton, nullptr);
    EXPECT_EQ(options.backgroundSkeleton->currentAnimation, "Open");
    EXPECT_EQ(options.backgroundSkeleton->atlasFile, "Resources/Textures/spine_resourses/Menu/Menu.atlas");
    for (GameObject* button : options.buttons)
        EXPECT_NE(button, nullptr);

    ClickOn("Res9x5");
    EXPECT_EQ(ScreenWidth, 960);
    EXPECT_EQ(Window::resolutionIndex, 2);
    ClickOn("FullScreen");
    EXPECT_TRUE(Window::fullscreen);
    // The index was 2 before full screen and this button's own index is 0. The 1 seen here was set
    // by entering full screen, and the click left it alone.
    ClickOn("Res19x10");
    EXPECT_EQ(Window::resolutionIndex, 1) << "sizes wait while in full screen";
    ClickOn("FullScreen");
    EXPECT_FALSE(Window::fullscreen);
    ClickOn("Res19x10");
    EXPECT_EQ(ScreenWidth, 1920);

    // The same click is made twice with only the editor flag changed, so the flag alone accounts
    // for the difference.
    Application::editorMode = true;
    ClickOn("Menu");
    EXPECT_EQ(GameStateManager::currentState, 2);
    Application::editorMode = false;
    ClickOn("Menu");
    EXPECT_EQ(GameStateManager::currentState, 0);
}

// ---- Controls and credits

TEST_F(FrontEnd, ControlsShowTheSystemPointerOnlyWithoutAController)
{
    // The system pointer exists only with a video system.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no display: " << SDL_GetError();
    // Pairs the successful SDL_InitSubSystem with its quit however the test ends. It is declared
    // after the skip, so a failed start is not matched by a quit.
    struct QuitVideo
    {
        ~QuitVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } quitVideo;
    for (bool pad : {false, true})
    {
        // Plugged in before Enter, because the pointer is checked right after entry, with no
        // Update in between.
        PlugController(pad);
        // Starts the pointer in the opposite of the expected state, so the check passes only if
        // entering the screen changes it.
        System::ShowCursor(pad);
        Enter(10);
        EXPECT_EQ(System::IsCursorShown(), !pad) << (pad ? "with" : "without") << " a controller";
        EXPECT_NE(states.controls.cursorObject, nullptr) << "the cursor object is made either way";
        PlugController(false);
    }
}

TEST_F(FrontEnd, ControlsGoBackOnPadAOrBOrAClickOnMenu)
{
    for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B})
    {
        Enter(10);
        PlugController();
        PadButton(button);
        EXPECT_EQ(GameStateManager::currentState, 0) << "pad button " << button;
        PlugController(false);
    }
    Enter(10);
    ExpectRunTimeCursor(states.controls.cursorObject);
    Application::editorMode = true;
    ClickOn("Menu");
    EXPECT_EQ(GameStateManager::currentState, 10);
    Application::editorMode = false;
    PointAt(glm::vec2(0.0f, 0.0f));
    Click();
    Current()->Update();
    EXPECT_EQ(GameStateManager::currentState, 10) << "a click beside the button";
    NextFrame();
    ClickOn("Menu");
    EXPECT_EQ(GameStateManager::currentState, 0);
}

TEST_F(FrontEnd, CreditsGoBackOnPadBOrEscapeOnly)
{
    // SDL_CONTROLLER_BUTTON_INVALID and SDL_SCANCODE_UNKNOWN mean that no button or no key is
    // pressed in that case.
    struct Case
    {
        bool pad;
        SDL_GameControllerButton button;
        SDL_Scancode key;
        bool leaves;
    };
    const Case cases[] = {
        {true, SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_UNKNOWN, true},
        {true, SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_UNKNOWN, false},
        {false, SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_UNKNOWN, false},
        {false, SDL_CONTROLLER_BUTTON_INVALID, SDL_SCANCODE_ESCAPE, true},
        {true, SDL_CONTROLLER_BUTTON_INVALID, SDL_SCANCODE_ESCAPE, true},
        {false, SDL_CONTROLLER_BUTTON_INVALID, SDL_SCANCODE_Q, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        Enter(3);
        PlugController(c.pad);
        // SDL_CONTROLLER_BUTTON_INVALID is -1, so used as an index it would write in front of the
        // array.
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID)
            InputManager::padPressed[c.button] = true;
        if (c.key != SDL_SCANCODE_UNKNOWN)
            InputManager::keyPressed[c.key] = true;
        Current()->Update();
        NextFrame();
        EXPECT_EQ(GameStateManager::currentState, c.leaves ? 0 : 3);
        PlugController(false);
    }

    Enter(3);
    // Escape leaves the credits in the table above, so staying in state 3 is due to the lock
    // alone.
    InputManager::inputLocked = true;
    InputManager::keyPressed[SDL_SCANCODE_ESCAPE] = true;
    Current()->Update();
    EXPECT_EQ(GameStateManager::currentState, 3) << "not while input is locked";
}

TEST_F(FrontEnd, CreditsGiveTheCameraOneFollowOnceThatKindExists)
{
    // Nothing is registered under this name yet; Update has to cope with that and leave the camera
    // without a follow.
    Enter(3);
    Current()->Update();
    EXPECT_EQ(Object("CameraGO")->FindComponent("camera_move_comp"), nullptr);
    ASSERT_NE(Object("player"), nullptr) << "the follow needs someone to follow";

    ObjectFactory::Register<FollowStandIn>("camera_move_comp");
    Current()->Update();
    Engine::Component* follow = Object("CameraGO")->FindComponent("camera_move_comp");
    EXPECT_NE(follow, nullptr);
    // A further Update must find the follow already there: the same pointer means it was not
    // replaced.
    Current()->Update();
    EXPECT_EQ(Object("CameraGO")->FindComponent("camera_move_comp"), follow);
    ObjectFactory::RemoveCreator("camera_move_comp");
}
