#pragma once
#include "Engine/Core/GameState.h"
#include "Engine/Core/Held.h"
#include "Game/Levels/AimSight.h"

namespace Engine
{
    class ATransformComp;
    class GameObject;
}

// The blob test room. Its level file is "BlobExperiment". It shows the Verlet world
// as the jelly room left it (empty, since that room clears it) and never steps it.
class BlobExperiment : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    AimSight aim;
    // Nothing turns it on; kept so the room can be made to simulate.
    bool step = false;
};
