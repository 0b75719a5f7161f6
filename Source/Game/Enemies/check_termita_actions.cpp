/*
 * Turns a child's movement and its exploding flag into animation and sound. Update refreshes the
 * volume from the horizontal distance to the player, samples the height and, once child_enemy_comp
 * has set exploding, puts the explosion on top. One clock serves both parts: it times the settling
 * after Initialize, and ShowExplosion restarts it to time the blast sound.
 */
#include "Game/Enemies/check_termita_actions.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Enemies/child_enemy_comp.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/SkeletonTracks.h"

AudioVoice* check_termita_actions::walkVoice = nullptr;
AudioVoice* check_termita_actions::explosionVoice = nullptr;

check_termita_actions::check_termita_actions() = default;
check_termita_actions::~check_termita_actions() = default;

void check_termita_actions::Initialize()
{
    renderable = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    child = EnemyPart<child_enemy_comp>(owner, "child_enemy_comp");
    skeleton = SkeletonTracks::Of(owner);
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    sampleCounter = 0;
    samplePeriod = SamplePeriod;
    previousHeight = owner && owner->transform ? owner->transform->localPosition.y : 0.0f;
    if (!clock.IsStarted())
        clock.Start();
}

void check_termita_actions::Update()
{
    if (!owner || !owner->transform)
        return;
    const glm::vec3 here = owner->transform->localPosition;
    if (playerTransform)
        volume = EnemySoundVolume(here.x - playerTransform->localPosition.x, volume);
    SampleHeight(here.y);
    if (child && child->exploding)
        ShowExplosion();
}

void check_termita_actions::SampleHeight(float y)
{
    // With a period of 5, five calls only count and the sixth measures, so heightChange spans six
    // updates.
    if (sampleCounter < samplePeriod)
    {
        ++sampleCounter;
        return;
    }
    sampleCounter = 0;
    heightChange = y - previousHeight;
    if (clock.ElapsedMs() > SettleMs)
    {
        const char* animation = "Falling";
        // Level ground and climbing both give Walk; a change of -0.3 gives Falling.
        if (heightChange >= FallThreshold)
        {
            animation = "Walk";
            if (!GameSoundPlaying(walkVoice))
                walkVoice = PlayGameSound("MiniTermitaWalk", volume);
        }
        if (skeleton)
            skeleton->Start(0, animation, true);
    }
    previousHeight = y;
}

void check_termita_actions::ShowExplosion()
{
    if (skeleton && skeleton->Current() != "Exploding")
    {
        // Besides timing the sound, this restart keeps SampleHeight from putting Walk or Falling
        // over the explosion for the next SettleMs.
        clock.Start();
        skeleton->Set(0, "Exploding", true);
        skeleton->SetTimeScale(0, ExplosionTimeScale);
    }
    // The voice is shared, so a second child exploding while it plays adds no sound of its own.
    if (clock.ElapsedMs() > ExplosionSoundMs && !GameSoundPlaying(explosionVoice))
        explosionVoice = PlayGameSound("MiniTermitaExplosion", volume * ExplosionVolumeScale);
}

void check_termita_actions::Shutdown()
{
    skeleton.reset();
    renderable = nullptr;
    child = nullptr;
    playerTransform = nullptr;
}
