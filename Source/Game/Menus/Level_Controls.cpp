#include "Game/Menus/Level_Controls.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/MenuScreen.h"

namespace
{
    constexpr int MenuState = 0;
}

void Level_Controls::Initialize()
{
    camera = GraphicsManager::currentCamera;
    menuButton = GameStateManager::FindObjectByName("Menu");
    MenuScreen::ShowSystemCursor(!MenuScreen::ControllerConnected());
    cursorObject = MenuScreen::MakeCursor();
    cursorTransform = cursorObject->transform;
}

void Level_Controls::Update()
{
    if (MenuScreen::ControllerConnected())
    {
        MenuScreen::SetAlpha(cursorObject, 0.0f);
        if (InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_A) ||
            InputManager::IsPadButtonPressed(SDL_CONTROLLER_BUTTON_B))
            MenuScreen::GoToState(MenuState);
        // The mouse part below is skipped, so a click does nothing while a controller is
        // connected.
        return;
    }
    MenuScreen::SetAlpha(cursorObject, 1.0f);
    const glm::vec2 pointer = MenuScreen::PointerInWorld(camera);
    if (cursorTransform)
    {
        cursorTransform->SetPositionX(pointer.x);
        cursorTransform->SetPositionY(pointer.y);
    }
    if (!Application::editorMode && MenuScreen::Clicked() && MenuScreen::IsUnderWorld(menuButton, pointer))
        MenuScreen::GoToState(MenuState);
}
