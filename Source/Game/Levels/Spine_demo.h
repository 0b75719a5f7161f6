#pragma once
#include "Engine/Core/GameState.h"

// The skeleton animation demo. Its level file is "spine_kems".
class Spine_demo : public Engine::GameState
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
