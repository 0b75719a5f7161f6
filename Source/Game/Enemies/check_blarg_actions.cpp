/*
 * Shows the flying enemy's state as an animation and starts the sounds that belong to it. Each
 * update refreshes the volume, chooses the state from the enemy and its life component, and plays
 * it in the same update. Idle and death compare the current track name first, so their sounds are
 * tied to the change of animation and not to every frame.
 */
#include "Game/Enemies/check_blarg_actions.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/Blarg.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/GameSound.h"

AudioVoice* check_blarg_actions::idleVoice = nullptr;

void check_blarg_actions::Initialize()
{
    blarg = EnemyPart<Blarg>(owner, "Blarg");
    skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    life = EnemyPart<life_comp>(owner, "life_comp");
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    animationState = Idle;
    tracks = SkeletonTracks::Of(owner);
}

void check_blarg_actions::Shutdown()
{
    blarg = nullptr;
    skeleton = nullptr;
    life = nullptr;
    playerTransform = nullptr;
    tracks.reset();
}

int check_blarg_actions::ChooseAnimationState(int blargState, bool dead)
{
    if (dead)
        return Death;
    // Other states pass through unchanged, so Blarg's values must agree with AnimationState;
    // renumbering one alone would show the wrong animation.
    return blargState == Blarg::ReturnHome ? Idle : blargState;
}

void check_blarg_actions::Update()
{
    if (!blarg || !tracks)
        return;
    volume = EnemySoundVolume(owner->transform, playerTransform, volume);

    animationState = ChooseAnimationState(blarg->state, life && life->dead);
    switch (animationState)
    {
    case Idle:
        if (tracks->Current() != "Idle")
        {
            // The voice is shared, so an enemy that turns idle while another's hum still plays
            // changes its animation silently.
            if (!GameSoundPlaying(idleVoice))
                idleVoice = PlayGameSound("BlargIdle3", volume);
            tracks->Set(0, "Idle", true);
        }
        break;
    case Descending:
        tracks->Start(0, "Descending", true);
        break;
    case Attack:
        tracks->Start(0, "Attack", false);
        break;
    case Damage:
        tracks->Start(0, "Damage", false);
        break;
    case Death:
        // Without this check the death sound would start again on each update while the enemy is
        // dead.
        if (tracks->Current() != "Death2")
        {
            PlayGameSound("Blargdie", volume);
            tracks->Set(0, "Death2", true);
        }
        break;
    default:
        break;
    }
}
