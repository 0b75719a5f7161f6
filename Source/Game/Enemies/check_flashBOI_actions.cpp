/*
 * Chooses between the flashing enemy's idle, flash and damage animations and times the flash
 * sound. A hit event sets the damage animation and restarts a hold clock; until that hold has
 * passed, Update changes only the volume. Afterwards the enemy's flashing flag decides which of
 * the two Play methods runs.
 */
#include "Game/Enemies/check_flashBOI_actions.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Enemies/flashiBOI_comp.h"
#include "Game/Player/GameSound.h"

void check_flashBOI_actions::Initialize()
{
    skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    flashiBoi = EnemyPart<flashiBOI_comp>(owner, "flashiBOI_comp");
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    // A clock started here also holds back the first idle or flash animation, until more than 400
    // ms have passed.
    if (!hitClock.IsStarted())
        hitClock.Start();
    if (!flashAnimationClock.IsStarted())
        flashAnimationClock.Start();
    flashSoundPending = true;
    tracks = SkeletonTracks::Of(owner);
}

void check_flashBOI_actions::Update()
{
    volume = EnemySoundVolume(owner->transform, playerTransform, volume);
    // "Damage" is showing.
    if (hitClock.ElapsedMs() <= HitHoldMs || !tracks || !flashiBoi)
        return;
    if (flashiBoi->flashing)
        PlayFlash();
    else
        PlayIdle();
}

void check_flashBOI_actions::PlayIdle()
{
    if (tracks->Current() == "Idle")
        return;
    idleClock.Start();
    tracks->Set(0, "Idle", true);
}

void check_flashBOI_actions::PlayFlash()
{
    // Entering the flash arms the sound and restarts its delay. A hit replaces the track, so a
    // flash resumed after it counts its 1.5 s from the beginning.
    if (tracks->Current() != "Flash")
    {
        flashSoundPending = true;
        flashAnimationClock.Start();
        tracks->Set(0, "Flash", true);
    }
    if (flashAnimationClock.ElapsedMs() > FlashSoundDelayMs && flashSoundPending)
    {
        // Cleared so the sound does not repeat while "Flash" stays current; a flash left before
        // the delay is over makes no sound.
        flashSoundPending = false;
        flashAnimationClock.Start();
        PlayGameSound("Flash", volume);
    }
}

void check_flashBOI_actions::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other || !tracks)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "sticky_bullet" || tag == "powerful_bullet" || tag == "normal_bullet")
    {
        tracks->Set(0, "Damage", true);
        // Each hit restarts the hold: hits at 0 and 300 ms keep "Damage" until just after 700 ms.
        hitClock.Start();
    }
}
