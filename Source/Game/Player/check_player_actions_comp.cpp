/*
 * Drives the hero's skeleton by polling its sibling components on each update. After a short
 * startup delay, Update lets a running death animation finish, then tries death, damage and normal
 * play in that order, and last handles the aiming arm, whose track is cleared by a timer. It also
 * writes to a sibling: shotFired on the shooter is cleared here once the shot has been shown.
 * PlayFalling can be entered from outside Update and so makes its own checks.
 */
#include "Game/Player/check_player_actions_comp.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_recharge_comp.h"
#include "Game/Player/player_shoot_comp.h"

#include <json/json.h>

namespace
{
    template <typename T>
    T* Sibling(Engine::GameObject* owner, const char* typeName)
    {
        return owner ? dynamic_cast<T*>(owner->FindComponent(typeName)) : nullptr;
    }
}

// Pointers already found are kept, so calling this on each update looks up just what is still
// missing, and a part that was absent at Initialize can turn up later.
void check_player_actions_comp::ResolveSiblings()
{
    if (!owner)
        return;
    if (!movement)
        movement = Sibling<player_movement_comp>(owner, "player_movement_comp");
    if (!shoot)
        shoot = Sibling<player_shoot_comp>(owner, "player_shoot_comp");
    if (!skeleton)
        skeleton = Sibling<Engine::Sprite>(owner, "SkeletonRenderable");
    if (!recharge)
        recharge = Sibling<player_recharge_comp>(owner, "player_recharge_comp");
    if (!life)
        life = Sibling<player_life_system_comp>(owner, "player_life_system_comp");
    if (!tracks)
        tracks = SkeletonTracks::Of(owner);
}

void check_player_actions_comp::Initialize()
{
    movement = nullptr;
    shoot = nullptr;
    skeleton = nullptr;
    recharge = nullptr;
    life = nullptr;
    tracks.reset();
    ResolveSiblings();
    aimHold = AimHoldMs;
    standing = false;
    canIdle = true;
    aimTimerRunning = false;
    hurtCounter = 0;
    hurtLength = HurtLength;
    trackToClear = AimTrack;
    if (tracks)
    {
        // The overlay is put on its track at once but held at speed 0; damage lets it run.
        tracks->Set(HealthTrack, "Health", true);
        FreezeHealth();
    }
    deathPlaying = false;
    startupCounter = 0;
    healthTimeScale = HealthTimeScale;
    deathCounter = 0;
    deathLength = DeathLength;
    startupDelay = true;
}

void check_player_actions_comp::Shutdown()
{
    movement = nullptr;
    shoot = nullptr;
    skeleton = nullptr;
    recharge = nullptr;
    life = nullptr;
    tracks.reset();
}

void check_player_actions_comp::WriteJson(Json::Value& json)
{
    json["check_player_actions_comp"] = 0;
}

void check_player_actions_comp::FreezeHealth()
{
    if (tracks)
        tracks->SetTimeScale(HealthTrack, 0.0f);
}

void check_player_actions_comp::AimBone()
{
    if (!shoot)
        return;
    aimAngle = shoot->GetAimAngle();
    if (tracks && tracks->Loaded())
        tracks->SetBoneRotation("AimingBone", aimAngle);
}

void check_player_actions_comp::Update()
{
    // The skeleton keeps its first animation while the level settles.
    if (startupDelay)
    {
        // With StartupFrames at 10, updates 1 to 11 count up, the 12th ends the delay and the 13th
        // is the first to animate.
        if (startupCounter > StartupFrames)
        {
            startupCounter = 0;
            startupDelay = false;
        }
        else
            ++startupCounter;
        return;
    }
    ResolveSiblings();
    if (!tracks || !movement || !shoot)
        return;

    if (deathPlaying)
    {
        if (deathCounter < deathLength)
            ++deathCounter;
        else
        {
            deathPlaying = false;
            deathCounter = 0;
            // Starting "death" cleared this track, so the overlay has to be set and frozen again
            // before normal play resumes.
            tracks->Set(HealthTrack, "Health", true);
            FreezeHealth();
        }
    }
    else
    {
        if (hurtPlaying)
        {
            // This count is separate from the life component's hurt flag, so "Damage" can keep the
            // body track after that flag has dropped.
            if (hurtCounter < hurtLength)
                ++hurtCounter;
            else
            {
                hurtPlaying = false;
                hurtCounter = 0;
                FreezeHealth();
            }
        }
        AimBone();
        if (life && life->dead)
        {
            if (tracks->Current() != "death")
            {
                tracks->Clear(HealthTrack);
                tracks->Set(BodyTrack, "death", false);
            }
            deathPlaying = true;
        }
        else if (life && life->hurt)
        {
            tracks->Start(BodyTrack, "Damage", false);
            hurtPlaying = true;
            tracks->SetTimeScale(HealthTrack, healthTimeScale);
        }
        else if (!hurtPlaying)
            NormalPlay();
        AimBone();
    }

    // Reached in the death and hurt cases too, so with a pad the arm keeps its aim pose whatever
    // the body plays.
    if (PlayerAim::ControllerOpen())
    {
        AimBone();
        tracks->Set(AimTrack, "Aim Shot", false);
    }

    if (aimTimerRunning && aimTimer.ElapsedMs() >= uint32_t(aimHold))
    {
        tracks->Clear(trackToClear);
        aimTimer.Start();
        aimTimer.Stop();
        canIdle = true;
        aimTimerRunning = false;
    }
}

void check_player_actions_comp::NormalPlay()
{
    // Returning here leaves shotFired as it is, so a shot flagged during a recharge is shown once
    // the recharge is over.
    if (recharge && recharge->activateRecharge)
    {
        tracks->Start(BodyTrack, "Recharge", true);
        return;
    }
    UpdateMovementAnimation();
    if (standing && canIdle)
        tracks->Start(BodyTrack, "Idle", true);
    if (shoot->shotFired)
    {
        canIdle = false;
        // The shot is played in the first update of the window and the flag cleared in the last.
        // With shotWindow 0 both happen in the same update; with 2 the shot plays in the first and
        // the flag is cleared in the third. check_jelly_actions reads the same flag.
        if (shotCounter == 0)
        {
            if (standing)
                PlayShot();
            else
                PlayAimShot();
        }
        if (shotCounter < shotWindow)
            ++shotCounter;
        else
        {
            shotCounter = 0;
            shoot->shotFired = false;
        }
    }
}

void check_player_actions_comp::UpdateMovementAnimation()
{
    const player_movement_comp& m = *movement;
    if (m.moving && !m.jumpUsed && !m.falling)
    {
        PlayRun();
        standing = false;
    }
    else if (m.jumpUsed)
    {
        if (m.falling)
            PlayFalling();
        else
            tracks->Start(BodyTrack, "Jump", true);
        standing = false;
    }
    else if (!m.moving && !m.falling)
        standing = true;
}

// Forward when the hero walks the way it aims (with a positive speed), backwards
// otherwise; a centred stick starts neither.
void check_player_actions_comp::PlayRun()
{
    const float f = movement->facing;
    const float a = float(movement->GetAimDirection());
    const float s = movement->MoveSpeed;
    // With speed 5 and facing 1, an aim of 1 runs forward and -1 backwards; with speed -5 the two
    // swap. A speed of 0 starts neither.
    if ((s > 0.0f && f == a) || (s < 0.0f && f == -a))
        tracks->Start(BodyTrack, "Run Forward", true);
    else if ((s > 0.0f && f == -a) || (s < 0.0f && f == a))
        tracks->Start(BodyTrack, "Run Backwards", true);
}

void check_player_actions_comp::PlayFalling()
{
    if (!tracks)
        return;
    // Death, hurt and recharge own the body track while they run.
    if (deathPlaying || hurtPlaying || (life && life->dead) || (recharge && recharge->activateRecharge))
        return;
    tracks->Start(BodyTrack, "Falling", true);
    standing = false;
}

void check_player_actions_comp::PlayShot()
{
    // Set rather than Start, so a new shot is requested even while "Shot" is still the current
    // animation.
    tracks->Set(BodyTrack, "Shot", false);
    tracks->Set(AimTrack, "Aim Shot", false);
    HoldAim();
}

void check_player_actions_comp::PlayAimShot()
{
    tracks->Set(AimTrack, "Aim Shot", false);
    HoldAim();
}

void check_player_actions_comp::HoldAim()
{
    // Update ends this hold: after 550 ms it clears the aim track and allows "Idle" again.
    aimTimer.Start();
    aimHold = AimHoldMs;
    aimTimerRunning = true;
    trackToClear = AimTrack;
}
