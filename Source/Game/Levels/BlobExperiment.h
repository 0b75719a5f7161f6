#pragma once
#include "Engine/Core/GameState.h"

// The blob test state. Its level file is "BlobExperiment".
class BlobExperiment : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
