#pragma once
#include "Engine/Core/GameState.h"

// The engine experiments test state. Its level file is "EngineExperiments".
class EngineExperiment : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
