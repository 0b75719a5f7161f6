#pragma once
#include "Engine/Core/GameState.h"

// Level 1-2. Its level file is "1_2_Level".
class Level_1_2 : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
