#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>
#include <string>

class Boss_Logic_Vert;

// The second boss's skeleton: the bone "Aim" follows the hero, track 0 shows which
// wall it clings to (or "Idle" while it waits), and track 1 "Shoot" / "NoShoot"
// whenever it starts or stops firing.
class Check_Boss_Actions_Vert : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    // Track 0's animation for a boss state; empty for the leap at the hero, which keeps
    // whatever shows.
    static std::string WallAnimation(int bossState);

    float aimAngle = 0.0f;
    bool wasIdle = false;
    bool wasShooting = false;
    Engine::Held<Boss_Logic_Vert> boss = nullptr;
    std::unique_ptr<SkeletonTracks> skeleton;
};
