#pragma once
#include "Engine/Core/GameState.h"

// Level 2-2. Its level file is "2_2_Level".
class Level_2_2 : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
