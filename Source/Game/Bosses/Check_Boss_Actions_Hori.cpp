/*
 * Keeps a boss's skeleton in step with its logic component on the same object. Each update first
 * calls ComputeAim, which also refreshes the bullet start points the boss fires from, then turns
 * the aim bone and, after the start-up wait, chooses the animations.
 */
#include "Game/Bosses/Check_Boss_Actions_Hori.h"

#include "Engine/Core/GameObject.h"
#include "Game/Bosses/Boss_Logic_Hori.h"

#include <json/json.h>

void Check_Boss_Actions_Hori::Initialize()
{
    boss = owner ? owner->GetComponent<Boss_Logic_Hori>() : nullptr;
    skeleton = SkeletonTracks::Of(owner);
    aimAngle = 0.0f;
    startupCounter = 0;
    // Both flags start true so that the first update after the wait sets track 1 whichever state
    // the boss is in.
    wasIdle = true;
    wasShooting = true;
    startupDelay = true;
}

void Check_Boss_Actions_Hori::Shutdown()
{
    boss = nullptr;
    skeleton.reset();
}

void Check_Boss_Actions_Hori::WriteJson(Json::Value& json)
{
    json["Check_Boss_Actions_Hori"] = 0;
}

void Check_Boss_Actions_Hori::Update()
{
    if (!boss || !skeleton)
        return;
    // Has to stay ahead of the start-up return, or the start points would go stale during the
    // wait.
    aimAngle = boss->ComputeAim();
    if (skeleton->Loaded())
        skeleton->SetBoneRotation("Aim", aimAngle);

    // The counter is tested before it grows: the first 12 updates only aim.
    if (startupDelay)
    {
        if (startupCounter > StartupUpdates)
        {
            startupCounter = 0;
            startupDelay = false;
        }
        else
            ++startupCounter;
        return;
    }

    skeleton->Start(0, "Walk", true);

    // Track 1 changes only when the boss starts or stops shooting.
    if (boss->shooting)
    {
        wasShooting = true;
        if (wasIdle)
        {
            skeleton->Clear(1);
            skeleton->Set(1, "Shoot", true);
            wasIdle = false;
        }
    }
    else
    {
        wasIdle = true;
        if (wasShooting)
        {
            skeleton->Clear(1);
            skeleton->Set(1, "NoShoot", true);
            wasShooting = false;
        }
    }
}
