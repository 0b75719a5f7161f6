#pragma once
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

// A stand-still enemy for trying the hero out: touching it hurts like a flying enemy
// does (an EnemiesvsPlayer event), at most once a second.
class training_dummy_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    static constexpr uint32_t HitSpacingMs = 1000;

    Timer hitTimer;
    bool hitOnce = false;
};
