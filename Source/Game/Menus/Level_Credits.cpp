#include "Game/Menus/Level_Credits.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/MenuScreen.h"

namespace
{
    constexpr int MenuState = 0;
    constexpr const char* CameraFollow = "camera_move_comp";
}

void Level_Credits::Initialize()
{
    camera = GraphicsManager::currentCamera;
    menuButton = GameStateManager::FindObjectByName("Menu");
    MenuScreen::ShowSystemCursor(!MenuScreen::ControllerConnected());
}

void Level_Credits::Update()
{
    // Asked every frame; only a camera without a follow gets one, and only once the
    // follow is a known type (an unknown one would print an error every frame).
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    if (cameraObject && !cameraObject->FindComponent(CameraFollow) && ObjectFactory::FindCreator(CameraFollow))
        cameraObject->AddComponent(CameraFollow);

    if (InputManager::inputLocked)
        return;
    const bool padBack = MenuScreen::ControllerConnected() && InputManager::padPressed[SDL_CONTROLLER_BUTTON_B];
    if (padBack || InputManager::keyPressed[SDL_SCANCODE_ESCAPE])
        MenuScreen::GoToState(MenuState);
}
