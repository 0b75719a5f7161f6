#pragma once
#include "Engine/Core/GameState.h"

// The options screen. Its level file is "OptionsLevel".
class Level_Options : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
