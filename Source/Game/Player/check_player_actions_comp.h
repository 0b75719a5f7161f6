#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"
#include "Game/Player/SkeletonTracks.h"

#include <memory>

namespace Engine
{
    class Sprite;
}
class player_life_system_comp;
class player_movement_comp;
class player_recharge_comp;
class player_shoot_comp;

// Chooses the hero's skeletal animations from its siblings' state. Track 0 is the body,
// track 1 the health overlay (frozen unless hurt), track 2 the aiming arm, which also
// follows the bone "AimingBone". Body priority: death, hurt, recharge, movement.
class check_player_actions_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void WriteJson(Json::Value& json) override;

    // Also called by the movement when a vertical sample drops; it never replaces the
    // death, hurt or recharge animation.
    void PlayFalling();

    static constexpr int BodyTrack = 0;
    static constexpr int HealthTrack = 1;
    static constexpr int AimTrack = 2;
    static constexpr int StartupFrames = 10;
    static constexpr int AimHoldMs = 550;
    static constexpr int HurtLength = 50;
    static constexpr int DeathLength = 75;
    static constexpr float HealthTimeScale = 1.5f;

    Engine::Held<player_movement_comp> movement = nullptr;
    Engine::Held<player_shoot_comp> shoot = nullptr;
    Engine::Held<Engine::Sprite> skeleton = nullptr;
    Engine::Held<player_recharge_comp> recharge = nullptr;
    Engine::Held<player_life_system_comp> life = nullptr;
    int shotCounter = 0;
    int shotWindow = 0;
    Timer aimTimer;
    int aimHold = AimHoldMs;
    bool standing = false;
    bool canIdle = true;
    bool aimTimerRunning = false;
    float aimAngle = 0.0f;
    int hurtCounter = 0;
    int hurtLength = HurtLength;
    bool hurtPlaying = false;
    int trackToClear = AimTrack;
    float healthTimeScale = HealthTimeScale;
    int deathCounter = 0;
    bool deathPlaying = false;
    int deathLength = DeathLength;
    bool startupDelay = true;
    int startupCounter = 0;

    // The skeleton's tracks; none when the hero has no skeleton.
    std::unique_ptr<SkeletonTracks> tracks;

private:
    void ResolveSiblings();
    void AimBone();
    void FreezeHealth();
    void NormalPlay();
    void UpdateMovementAnimation();
    void PlayRun();
    void PlayShot();
    void PlayAimShot();
    void HoldAim();
};
