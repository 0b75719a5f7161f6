/*
 * Turns the rolling enemy's state into animation and sound, and removes the object once its death
 * has been shown. Update refreshes the volume, plays the state chosen on the previous update and
 * then chooses the next, with death and hurt ahead of the enemy's own state. Play does its
 * one-time work, such as sounds and clock starts, only when SetAnew reports a change of animation.
 * The death and damage delays are checked on each update spent in those states.
 */
#include "Game/Enemies/check_armagedon_actions.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/Armagedon.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/GameSound.h"

AudioVoice* check_armagedon_actions::rollVoice = nullptr;

void check_armagedon_actions::Initialize()
{
    armagedon = EnemyPart<Armagedon>(owner, "Armagedon");
    skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    life = EnemyPart<life_comp>(owner, "life_comp");
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    animationState = Lift;
    idleSound = true;
    deathDelay = DeathDelayMs;
    damageDelay = DamageDelayMs;
    tracks = SkeletonTracks::Of(owner);
}

void check_armagedon_actions::Shutdown()
{
    // With this pointer and the tracks gone, a later Update returns at once.
    armagedon = nullptr;
    skeleton = nullptr;
    life = nullptr;
    playerTransform = nullptr;
    tracks.reset();
}

int check_armagedon_actions::ChooseAnimationState(int armagedonState, bool dead, bool hit)
{
    if (dead)
        return Kill;
    // The hit flag overrides the enemy's own state until Play clears it after the damage delay.
    if (hit)
        return Damage;
    switch (armagedonState)
    {
    case Armagedon::Search:
        return Idle;
    case Armagedon::Crouch:
    case Armagedon::Wait:
        return Jump;
    case Armagedon::Roll:
    case Armagedon::Return:
        return RollAnimation;
    case Armagedon::Brake:
    case Armagedon::Rise:
    default:
        return Lift;
    }
}

const char* check_armagedon_actions::AnimationName(int state)
{
    // The order follows the values of AnimationState, so RollAnimation (1) picks "Roll". A value
    // outside the range falls back to "Idle" instead of reading past the array.
    static const char* const Names[] = {"Idle", "Roll", "Lift", "Kill", "Jump", "Damage"};
    return state >= Idle && state <= Damage ? Names[state] : "Idle";
}

bool check_armagedon_actions::SetAnew(int state)
{
    const char* name = AnimationName(state);
    if (tracks->Current() == name)
        return false;
    tracks->Set(0, name, state == Idle || state == RollAnimation || state == Jump || state == Damage);
    return true;
}

void check_armagedon_actions::Play(int state)
{
    const bool anew = SetAnew(state);
    switch (state)
    {
    case Idle:
        if (anew && idleSound)
        {
            PlayGameSound("ArmagedonIdle1", volume);
            // Stays off until one of the other animations starts and sets it again, so the next
            // return to idle can growl.
            idleSound = false;
        }
        break;
    case RollAnimation:
        if (anew)
        {
            // While the shared rumble still sounds, another enemy that starts rolling adds no
            // voice, and its own volume is not used.
            if (!GameSoundPlaying(rollVoice))
                rollVoice = PlayGameSound("DozorRolling", volume);
            tracks->SetTimeScale(0, TimeScale);
            idleSound = true;
        }
        break;
    case Lift:
    case Jump:
        if (anew)
        {
            tracks->SetTimeScale(0, TimeScale);
            idleSound = true;
        }
        break;
    case Kill:
        if (anew)
        {
            PlayGameSound("ArmagedonDie2", volume);
            idleSound = true;
            // Started only on entry, so the check below measures from the start of the death
            // animation. Restarting it on each update would keep the delay from ever running out.
            deathClock.Start();
        }
        if (deathClock.ElapsedMs() > deathDelay)
            GameStateManager::DestroyObject(owner);
        break;
    case Damage:
        if (anew)
        {
            if (!damageClock.IsStarted())
                damageClock.Start();
            idleSound = true;
        }
        if (damageClock.ElapsedMs() > damageDelay)
        {
            // Stopping the clock lets the next hit start it afresh, and clearing the flag lets the
            // enemy leave Damage.
            damageClock.Stop();
            if (life)
                life->hit = false;
        }
        break;
    default:
        break;
    }
}

void check_armagedon_actions::Update()
{
    if (!armagedon || !tracks)
        return;
    volume = EnemySoundVolume(owner->transform, playerTransform, volume);
    Play(animationState);
    // Runs after Play, so a hit flag that Play has just cleared no longer counts and the next
    // update can already show another animation.
    animationState = ChooseAnimationState(armagedon->state, life && life->dead, life && life->hit);
}
