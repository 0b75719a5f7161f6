#pragma once
#include "Engine/Core/GameState.h"

// The jelly evolution test state. Its level file is "JellyEvolution".
class JellyEvolution : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
