#pragma once
#include "Engine/Core/GameState.h"

// The engine experiments test room. Its level file is "EngineExperiments". Built
// once at start-up; its constructor makes "ParallaxByLayers" known to the factory.
class EngineExperiment : public Engine::GameState
{
public:
    EngineExperiment();

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};
