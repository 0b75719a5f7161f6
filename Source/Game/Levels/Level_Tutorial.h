#pragma once
#include "Engine/Core/GameState.h"

// The tutorial level. Its level file is "TutorialLevel".
class Level_Tutorial : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
