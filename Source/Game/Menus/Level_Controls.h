#pragma once
#include "Engine/Core/GameState.h"

// The controls screen. Its level file is "ControlsLevel".
class Level_Controls : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
