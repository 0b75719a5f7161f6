/*
 * Registers the parallax component with the factory in the constructor, and on each entry gives
 * the camera object its movement component. Without a "CameraGO" it prints a message and adds
 * nothing; update and shutdown are empty.
 */
#include "Game/Levels/EngineExperiment.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Game/World/ParallaxByLayers.h"

#include <cstdio>

EngineExperiment::EngineExperiment()
{
    ObjectFactory::Register<ParallaxByLayers>("ParallaxByLayers");
}

void EngineExperiment::Initialize()
{
    Engine::GameObject* cameraObject = GameStateManager::FindObjectByName("CameraGO");
    if (!cameraObject)
    {
        std::printf("Level \"EngineExperiments\" has no object named \"CameraGO\"\n");
        return;
    }
    cameraObject->AddComponent("camera_move_comp");
}

void EngineExperiment::Update() {}

void EngineExperiment::Shutdown() {}
