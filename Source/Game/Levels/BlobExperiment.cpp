#include "Game/Levels/BlobExperiment.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/VerletWorld.h"
#include "Game/Levels/Experiments/VerletDrawing.h"

#include <cstdio>

void BlobExperiment::Initialize()
{
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    if (!player)
        std::printf("Level \"BlobExperiment\" has no object named \"player\"\n");
    aim.playerTransform = playerTransform;
    aim.Create();

    VerletWorld::pickedPoint = nullptr;
    VerletWorld::dragging = false;
    VerletWorld::UpdateMousePosition();
    VerletWorld::touchMode = VerletWorld::Merge;
    step = false;
    aim.keptAngle = 0.0;
}

void BlobExperiment::Update()
{
    aim.Update();
    if (step)
        VerletWorld::Step();
    DrawVerletParticles();
}

void BlobExperiment::Shutdown()
{
    VerletWorld::Clear();
    player = nullptr;
    playerTransform = nullptr;
}
