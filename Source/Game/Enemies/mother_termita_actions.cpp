/*
 * Turns the state of the enemy1_comp on the same object into an animation and a sound. Initialize
 * looks up the components and the hero and starts the idle animation; each Update then refreshes
 * the volume, picks the row of Looks for the state and acts only when the skeleton plays something
 * else. Shutdown drops the skeleton and the pointers, after which Update does nothing until
 * Initialize runs again.
 */
#include "Game/Enemies/mother_termita_actions.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/EnemyVolume.h"
#include "Game/Enemies/enemy1_comp.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/SkeletonTracks.h"

// Indexed directly by state, so the rows must keep the order of enemy1_comp's values from Idle to
// Dead.
const mother_termita_actions::Look mother_termita_actions::Looks[4] = {
    {"Idle", true, "AmbrosiaIdle"},
    {"Damage", false, "TermitaHit"},
    {"GivingBirth", false, "TermitaSpawn"},
    {"Dead", false, "TermitaDie"},
};

// Defined here because unique_ptr needs the complete SkeletonTracks to delete it, and the header
// only declares that class.
mother_termita_actions::mother_termita_actions() = default;
mother_termita_actions::~mother_termita_actions() = default;

void mother_termita_actions::Initialize()
{
    mother = EnemyPart<enemy1_comp>(owner, "enemy1_comp");
    renderable = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable");
    life = EnemyPart<life_comp>(owner, "life_comp");
    skeleton = SkeletonTracks::Of(owner);
    // The mother is added idle: her first frame plays neither animation nor sound anew.
    if (skeleton)
        skeleton->Play(Looks[enemy1_comp::Idle].animation);
    Engine::GameObject* player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    animationState = 0;
}

void mother_termita_actions::Update()
{
    if (!mother || !skeleton)
        return;
    if (owner && owner->transform && playerTransform)
        volume = EnemySoundVolume(owner->transform->localPosition.x - playerTransform->localPosition.x, volume);
    // A state outside the table keeps the last valid row, so the index stays within Looks.
    if (mother->state >= enemy1_comp::Idle && mother->state <= enemy1_comp::Dead)
        animationState = mother->state;
    const Look& look = Looks[animationState];
    if (skeleton->Current() != look.animation)
    {
        PlayGameSound(look.sound, volume);
        skeleton->Set(0, look.animation, look.loop);
    }
}

void mother_termita_actions::Shutdown()
{
    skeleton.reset();
    mother = nullptr;
    renderable = nullptr;
    life = nullptr;
    playerTransform = nullptr;
}
