/*
 * Gives the showroom a camera with a grey clear colour and a movement component, and remembers the
 * player until exit. Without a camera object it prints a message and still looks up the player.
 */
#include "Game/Levels/Spine_demo.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Camera.h"
#include "Game/World/ComponentLookup.h"
#include "Platform/System/Cursor.h"

#include <cstdio>

void Spine_demo::Initialize()
{
    System::ShowCursor(true);
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    if (cameraObject)
    {
        // Added first, so the lookup below can find it and set its clear colour.
        cameraObject->AddComponent("Camera");
        if (auto* camera = ComponentOf<Engine::Camera>(cameraObject, "Camera"))
        {
            camera->clearEnabled = 1;
            camera->clearColor = ClearColor;
        }
        cameraObject->AddComponent("camera_move_comp");
    }
    else
        std::printf("Level \"spine_kems\" has no object named \"CameraGO\"\n");
    player = GameStateManager::FindObjectByName("player");
}

void Spine_demo::Shutdown()
{
    player = nullptr;
}
