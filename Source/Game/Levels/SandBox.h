#pragma once
#include "Engine/Core/GameState.h"

// The sandbox demo. Its level file is "SandBoxDemo".
class SandBox : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
