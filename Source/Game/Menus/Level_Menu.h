#pragma once
#include "Engine/Core/GameState.h"

// The main menu. Its level file is "MenuLevel".
class Level_Menu : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
