#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

class Boss_Logic_Hori;

// The first boss's skeleton: the bone "Aim" follows the hero every frame (asleep
// too), "Walk" on track 0 after a short start-up wait, and "Shoot" / "NoShoot" on
// track 1 whenever the boss starts or stops a volley.
class Check_Boss_Actions_Hori : public Engine::ILogic
{
public:
    // Updates that only aim, so the skeleton keeps the pose it started with.
    static constexpr int StartupUpdates = 10;

    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    float aimAngle = 0.0f;
    bool wasIdle = false;
    bool wasShooting = false;
    bool startupDelay = false;
    int startupCounter = 0;
    Engine::Held<Boss_Logic_Hori> boss = nullptr;
    std::unique_ptr<SkeletonTracks> skeleton;
};
