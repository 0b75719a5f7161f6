#include "Game/Menus/Level_Select.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/MenuScreen.h"

const char* const Level_Select::ButtonNames[ChoiceCount] = {"Tutorial", "Level1_1", "Level1_2",
                                                            "Level2_1", "Level2_2", "Menu"};
// Indexed by Choice like the names above, so the tables must be reordered together: Level1_2 is 2
// and enters state 6.
const int Level_Select::TargetStates[ChoiceCount] = {4, 5, 6, 7, 8, 0};
const int Level_Select::Moves[ChoiceCount][4] = {
    {2, 1, 3, 5},   // Tutorial
    {0, 2, 3, 5},   // Level1_1
    {1, 0, 4, 5},   // Level1_2
    {4, 4, 5, 0},   // Level2_1
    {3, 3, 5, 2},   // Level2_2
    {-1, -1, 0, 3}, // Menu
};

namespace
{
    const glm::vec3 CardScale{10.0f, 8.0f, 1.0f};
    const glm::vec3 CardSelectedScale{11.0f, 9.0f, 1.0f};
    const glm::vec3 MenuScale{7.0f, 4.0f, 1.0f};
    const glm::vec3 MenuSelectedScale{8.0f, 5.0f, 1.0f};
}

Level_Select::Level_Select()
    : repeatDelay(DefaultRepeatDelayMs)
{
}

// Being selected adds one unit to width and height: a card goes from 10 by 8 to 11 by 9, the menu
// button from 7 by 4 to 8 by 5.
glm::vec3 Level_Select::ScaleOf(int choice, bool selected)
{
    if (choice == Menu)
        return selected ? MenuSelectedScale : MenuScale;
    return selected ? CardSelectedScale : CardScale;
}

void Level_Select::Initialize()
{
    camera = GraphicsManager::currentCamera;
    for (int i = 0; i < ChoiceCount; ++i)
    {
        buttons[i] = GameStateManager::FindObjectByName(ButtonNames[i]);
        buttonTransforms[i] = buttons[i] ? buttons[i]->transform : nullptr;
    }
    MenuScreen::ShowSystemCursor(false);
    cursorObject = MenuScreen::MakeCursor();
    cursorTransform = cursorObject->transform;
    selection = 0;
}

void Level_Select::Update()
{
    if (MenuScreen::ControllerConnected())
        UpdatePad();
    else
        UpdateMouse();
}

void Level_Select::SetScale(int choice, bool selected)
{
    if (choice >= 0 && choice < ChoiceCount && buttonTransforms[choice])
        buttonTransforms[choice]->localScale = ScaleOf(choice, selected);
}

void Level_Select::UpdatePad()
{
    MenuScreen::SetAlpha(cursorObject, 0.0f);
    SetScale(selection, true);
    if (InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A))
    {
        SetScale(selection, false);
        MenuScreen::GoToState(TargetStates[selection]);
        return;
    }
    // A is tested before this gate, so the delay holds back only moves. With the default of 500, a
    // difference of 500 still waits and 501 lets a move through.
    if (Timer::Ticks() - navTimer.startTicks <= repeatDelay || InputManager::inputLocked)
        return;
    // The row is taken once: a diagonal applies both of its moves, the vertical last.
    const int from = selection;
    const int x = InputManager::GetLeftStickDirX(), y = InputManager::GetLeftStickDirY();
    // The order must match the columns of Moves. From Tutorial, x 1 with y 1 first gives Level1_1,
    // then Level2_1, which stays.
    const bool pushed[4] = {x == -1, x == 1, y == 1, y == -1};
    for (int d = 0; d < 4; ++d)
        if (pushed[d] && Moves[from][d] >= 0)
        {
            // Only the old choice is resized here; the new one is enlarged by the next UpdatePad.
            // A -1 entry never gets this far, so it leaves the timer running.
            SetScale(from, false);
            navTimer.Start();
            selection = Moves[from][d];
        }
}

void Level_Select::UpdateMouse()
{
    MenuScreen::SetAlpha(cursorObject, 1.0f);
    const glm::vec2 pointer = MenuScreen::PointerInWorld(camera);
    if (cursorTransform)
    {
        cursorTransform->SetPositionX(pointer.x);
        cursorTransform->SetPositionY(pointer.y);
    }
    if (Application::editorMode || !MenuScreen::Clicked())
        return;
    for (int i = 0; i < ChoiceCount; ++i)
        if (MenuScreen::IsUnderWorld(buttons[i], pointer))
        {
            MenuScreen::GoToState(TargetStates[i]);
            return;
        }
}
