/*
 * Shows the clone's shooting: Update counts out a warm-up, plays one opening shot, then starts the
 * shot tracks when the clone reports a shot and goes back to idle when the window closes. The
 * playing flag marks an open window, and after a reported shot ready blocks the next until that
 * window ends. Without tracks the counting goes on but nothing is animated.
 */
#include "Game/Enemies/Clone/PlimCloneActions.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"

#include <json/json.h>

void PlimCloneActions::Initialize()
{
    tracks = SkeletonTracks::Of(owner);
    life = EnemyPart<life_comp>(owner, "life_comp");
    clone = EnemyPart<PlimClone>(owner, "PlimClone");
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    if (tracks)
    {
        tracks->Set(1, "AntiShot", false);
        tracks->Set(2, "AntiAim", false);
    }
    window = ShotWindow;
    playing = true;
    ready = true;
    firstStartPending = true;
    warmUp = 0;
    frames = 0;
}

void PlimCloneActions::StartShot(int length)
{
    if (tracks)
    {
        tracks->Set(1, "AntiShot", false);
        tracks->Set(2, "AntiAim", false);
    }
    playing = true;
    window = length;
}

void PlimCloneActions::Update()
{
    if (warmUp < WarmUpUpdates)
    {
        ++warmUp;
        return;
    }
    // The clone may initialise after us (its components' order comes from the file).
    if (!clone)
        clone = EnemyPart<PlimClone>(owner, "PlimClone");
    if (firstStartPending)
    {
        StartShot(FirstShotWindow);
        firstStartPending = false;
    }
    if (clone && clone->shooting && ready)
    {
        StartShot(ShotWindow);
        ready = false;
    }
    if (playing)
    {
        // frames is compared before it is raised, so a window of 40 closes on its 42nd update,
        // which then falls through to start the idle.
        if (frames++ > window)
        {
            if (tracks)
            {
                tracks->Clear(2);
                tracks->Clear(1);
            }
            playing = false;
            ready = true;
            frames = 0;
        }
        if (playing)
            return;
    }
    if (tracks)
        tracks->Start(0, "AntiIdle", true);
}

void PlimCloneActions::Shutdown()
{
    tracks.reset();
    clone = nullptr;
    life = nullptr;
    body = nullptr;
}

// There are no settings to save; the key alone records the component.
void PlimCloneActions::WriteJson(Json::Value& json)
{
    json["PlimCloneActions"] = 0;
}
