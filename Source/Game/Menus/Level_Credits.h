#pragma once
#include "Engine/Core/GameState.h"

// The credits screen. Its level file is "CreditsLevel".
class Level_Credits : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
