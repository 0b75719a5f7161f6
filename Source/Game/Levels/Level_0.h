#pragma once
#include "Engine/Core/GameState.h"

// Level 1-1. Its level file is "1_1_Level".
class Level_0 : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
