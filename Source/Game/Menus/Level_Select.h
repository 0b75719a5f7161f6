#pragma once
#include "Engine/Core/GameState.h"

// The level selection. Its level file is "SelectLevel".
class Level_Select : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
