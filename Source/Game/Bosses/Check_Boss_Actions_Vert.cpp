/*
 * Mirrors the climbing boss's state onto its skeleton. Each update calls ComputeAim, which also
 * refreshes the bullet start points, then turns the aim bone, picks the wall animation from the
 * state and changes track 1 when firing starts or stops.
 */
#include "Game/Bosses/Check_Boss_Actions_Vert.h"

#include "Engine/Core/GameObject.h"
#include "Game/Bosses/Boss_Logic_Vert.h"

#include <json/json.h>

void Check_Boss_Actions_Vert::Initialize()
{
    boss = owner ? owner->GetComponent<Boss_Logic_Vert>() : nullptr;
    skeleton = SkeletonTracks::Of(owner);
    aimAngle = 0.0f;
    // With both flags true, the first update sets track 1 whether or not the boss is firing; after
    // that they are opposites.
    wasIdle = true;
    wasShooting = true;
}

void Check_Boss_Actions_Vert::Shutdown()
{
    boss = nullptr;
    skeleton.reset();
}

void Check_Boss_Actions_Vert::WriteJson(Json::Value& json)
{
    json["Check_Boss_Actions_Vert"] = 0;
}

std::string Check_Boss_Actions_Vert::WallAnimation(int bossState)
{
    switch (bossState)
    {
    // A leap shares the animation of the wall it heads for, so the change shows at take-off, not
    // at landing.
    case Boss_Logic_Vert::OnLeft:
    case Boss_Logic_Vert::LeapLeft:
        return "IdleWallLeft";
    case Boss_Logic_Vert::OnRight:
    case Boss_Logic_Vert::LeapRight:
        return "IdleWallRight";
    case Boss_Logic_Vert::Waiting:
        return "Idle";
    default:
        return "";
    }
}

void Check_Boss_Actions_Vert::Update()
{
    if (!boss || !skeleton)
        return;
    aimAngle = boss->ComputeAim();
    if (skeleton->Loaded())
        skeleton->SetBoneRotation("Aim", aimAngle);

    const std::string wall = WallAnimation(boss->state);
    if (!wall.empty())
        skeleton->Start(0, wall, true);

    if (boss->shooting && wasIdle)
    {
        skeleton->Set(1, "Shoot", true);
        wasIdle = false;
        wasShooting = true;
    }
    else if (!boss->shooting && wasShooting)
    {
        skeleton->Set(1, "NoShoot", true);
        wasShooting = false;
        wasIdle = true;
    }
}
