/*
 * Takes a child from its leap through its walk to its explosion with a few one-way flags. Update
 * steers it while exploding is false and then times the blast; OnEvent clears airborne at the
 * first ground contact, which is what lets the walk begin, and passes bullet damage to the
 * life_comp. Initialize must run first, as it caches the components both of them use.
 */
#include "Game/Enemies/child_enemy_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/EnemiesvsPlayer.h"

#include <algorithm>
#include <cmath>


void child_enemy_comp::Initialize()
{
    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    if (owner)
    {
        owner->SetTag("enemy");
        // Attached before the lookup below; SpawnChild also looks for it as soon as it has added
        // this component.
        owner->AddComponent("life_comp");
    }
    life = EnemyPart<life_comp>(owner, "life_comp");
    transform = owner ? owner->transform : nullptr;
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    speed = BaseSpeed;
    direction = 1;
    if (!recoveryClock.IsStarted())
        recoveryClock.Start();
    firstFrame = jumpPending = airborne = true;
    exploding = eventSent = false;
}

void child_enemy_comp::Update()
{
    if (!transform || !playerTransform)
        return;
    const glm::vec3 here = transform->localPosition;
    const glm::vec3 hero = playerTransform->localPosition;
    if (firstFrame)
    {
        // Initialize would be too early to choose a side, since SpawnChild places the child only
        // after adding this component.
        direction = hero.x > here.x ? 1 : -1;
        // The art faces left, as the hero's does: a child heading right is mirrored
        // from the start, and every later turn mirrors it again.
        transform->localScale.x = direction > 0 ? -std::fabs(transform->localScale.x) : std::fabs(transform->localScale.x);
        firstFrame = false;
    }
    toPlayer = hero - here;
    distance = glm::length(toPlayer);

    if (!exploding)
    {
        if (!airborne)
            WalkTowardPlayer();
        else if (jumpPending)
        {
            if (body)
                body->velocity = glm::vec3(float(direction) * JumpSpeed, JumpSpeed, 0.0f);
            jumpPending = false;
        }
    }
    UpdateJellySlowdown();

    if (distance < ExplodeDistance && !exploding)
    {
        // Nothing in Update takes this back, so a player who steps away does not stop the
        // explosion.
        exploding = true;
        explosionClock.Start();
    }
    if (exploding && !eventSent && distance < ExplodeDistance && explosionClock.ElapsedMs() > ExplosionHurtMs)
    {
        // The distance is tested anew on each update after 750 ms, so a player who returns before
        // the child is gone is still hit, but only once.
        EnemiesvsPlayer blast;
        blast.kind = EnemiesvsPlayer::Termita;
        blast.direction = toPlayer;
        Engine::EventDispatcher::TriggerEvent(&blast);
        eventSent = true;
    }
    if (exploding && explosionClock.ElapsedMs() > ExplosionEndMs && life)
        life->TakeDamage(KillDamage);
}

void child_enemy_comp::WalkTowardPlayer()
{
    const int toward = playerTransform->localPosition.x > transform->localPosition.x ? 1 : -1;
    if (toward != direction)
        transform->localScale.x = -transform->localScale.x;
    direction = toward;
    // The step is per update, not per second: at full speed 0.5 * 0.25 = 0.125 units.
    transform->localPosition.x += speed * WalkScale * float(direction);
}

void child_enemy_comp::UpdateJellySlowdown()
{
    // The limit is tested before the step: leaving recovery aside, three jellies take 0.03 per
    // update, so 0.5 falls to 0.08 in 14 updates.
    if (jellyCount < JellyLimit && speed > MinSpeed)
        speed -= float(jellyCount) * JellySlowDown;
    if (recoveryClock.ElapsedMs() > RecoveryMs && speed < BaseSpeed)
    {
        speed += Recovery;
        recoveryClock.Start();
    }
}

void child_enemy_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "sticky_bullet")
        ++jellyCount;
    else if (tag == "powerful_bullet" && life)
        life->TakeDamage(PowerfulBulletDamage);
    else if (tag == "normal_bullet" && life)
        life->TakeDamage(NormalBulletDamage);
    else if (tag == "kill" && life)
        life->TakeDamage(KillDamage);
    else if (tag == "ground" && airborne)
    {
        // Zeroing the velocity ends the leap's sideways drift, leaving the walk to move the child.
        airborne = false;
        if (body)
            body->velocity = glm::vec3(0.0f);
    }
}

void child_enemy_comp::Shutdown()
{
    transform = nullptr;
    body = nullptr;
    life = nullptr;
    player = nullptr;
    playerTransform = nullptr;
}
