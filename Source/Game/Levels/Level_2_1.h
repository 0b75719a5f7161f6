#pragma once
#include "Engine/Core/GameState.h"

// Level 2-1. Its level file is "2_1_Level".
class Level_2_1 : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
