#include "Game/Menus/Level_Options.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Menus/MenuScreen.h"

const char* const Level_Options::ButtonNames[ChoiceCount] = {"Res19x10", "Res12x7", "Res9x5", "FullScreen",
                                                             "Menu"};

namespace
{
    constexpr const char* SkeletonFolder = "Resources/Textures/spine_resourses/Menu";
    constexpr const char* SkeletonAtlas = "Resources/Textures/spine_resourses/Menu/Menu.atlas";
    constexpr const char* SkeletonFile = "Resources/Textures/spine_resourses/Menu/Menu.json";
    constexpr int MenuState = 0;
}

void Level_Options::Initialize()
{
    camera = GraphicsManager::currentCamera;
    background = GameStateManager::FindObjectByName("mBackground");
    for (int i = 0; i < ChoiceCount; ++i)
        buttons[i] = GameStateManager::FindObjectByName(ButtonNames[i]);
    backgroundSkeleton = nullptr;
    // The component is added at run time and then fetched by type; without a background the
    // pointer stays null and the setup below is skipped.
    if (background)
    {
        background->AddComponent("SkeletonRenderable");
        backgroundSkeleton = background->GetComponent<Engine::SkeletonRenderable>();
    }
    if (backgroundSkeleton)
    {
        backgroundSkeleton->SetFiles(SkeletonFolder, SkeletonAtlas, SkeletonFile);
        backgroundSkeleton->SetAnimation(0, "Open", false);
    }
    MenuScreen::ShowSystemCursor(true);
}

void Level_Options::Update()
{
    if (MenuScreen::ControllerConnected())
        MenuScreen::MoveSystemCursor(InputManager::GetLeftStickDirX() * PointerSpeed,
                                     InputManager::GetLeftStickDirY() * PointerSpeed);
    // The stick is handled before this check, so it still moves the pointer in editor mode.
    if (Application::editorMode)
        return;
    const glm::vec2 pointer = MenuScreen::PointerInWorld(camera);
    if (!MenuScreen::Clicked())
        return;
    for (int i = 0; i < ChoiceCount; ++i)
    {
        if (!MenuScreen::IsUnderWorld(buttons[i], pointer))
            continue;
        switch (i)
        {
        case Res1920:
        case Res1280:
        case Res960:
            // The choice is also the index into Resolutions, so the first three Choice values must
            // keep that table's order: Res1280 is 1 and takes entry 1.
            MenuScreen::ApplyResolution(MenuScreen::Resolutions[i], false);
            break;
        case FullScreen:
            MenuScreen::ToggleFullScreen();
            break;
        case Menu:
            MenuScreen::GoToState(MenuState);
            return;
        }
    }
}
