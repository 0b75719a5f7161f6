/*
 * Runs the mother as a small state machine paced by update counters and millisecond clocks. Update
 * settles the jelly effect, then death, then the hurt pause, then births; being dead or hurt ends
 * the update before any birth. OnEvent supplies the input: jellies, damage, the Hurt state and the
 * touch event for the player. SpawnChild builds each child and links its life_comp back to her,
 * which ties childCount to the children's deaths.
 */
#include "Game/Enemies/enemy1_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Graphics/Components/SkeletonRenderable.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/DragIntSetting.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/child_enemy_comp.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/EnemiesvsPlayer.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <string>

void enemy1_comp::Initialize()
{
    spawnTime = StartSpawnTime;
    transform = owner ? owner->transform : nullptr;
    if (owner)
    {
        owner->AddComponent("life_comp");
        owner->AddComponent("SkeletonRenderable");
        if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(owner, "SkeletonRenderable"))
        {
            skeleton->SetSkinName("Ambrosia");
            // The level's skeleton is usually loaded already; she wears her skin now too.
            skeleton->SetSkin("Ambrosia");
        }
        // Her driver starts her "Idle" animation as it joins.
        owner->AddComponent("mother_termita_actions");
    }
    life = EnemyPart<life_comp>(owner, "life_comp");

    player = GameStateManager::FindObjectByName("player");
    playerTransform = player ? player->transform : nullptr;
    if (!birthClock.IsStarted())
        birthClock.Start();
    if (!contactClock.IsStarted())
        contactClock.Start();
    if (!jellyClock.IsStarted())
        jellyClock.Start();
    jellyCount = childCount = 0;
    state = Idle;
    birthCounter = hurtCounter = deathCounter = 0;
    birthLength = BirthLength;
    hurtLength = HurtLength;
    deathLength = DeathLength;
    range = Range;

    // She plays her death before she leaves.
    if (life)
        life->destroyOnDeath = false;
}

void enemy1_comp::Update()
{
    UpdateJellyEffect();
    if (life && life->dead)
    {
        UpdateDeath();
        state = Dead;
        return;
    }
    if (state == Hurt)
    {
        // With hurtLength 40, 41 updates count up and the next one ends the pause; another hit in
        // between does not start the count again.
        if (hurtCounter > hurtLength)
        {
            hurtCounter = 0;
            state = Idle;
            // The wait for a birth starts over, so being hurt costs her all the time gathered so
            // far.
            birthClock.Start();
        }
        else
            ++hurtCounter;
        return;
    }
    if (!transform || !playerTransform)
        return;
    // Only x is compared. The birth clock runs on while the player is out of range, so a long
    // absence can bring a birth on the first update back.
    if (std::fabs(playerTransform->localPosition.x - transform->localPosition.x) >= range)
        return;

    const float elapsed = float(birthClock.ElapsedMs());
    // A full mother takes the pose all the same; she gives birth once a child has died.
    if (elapsed > spawnTime - BirthWarningMs)
        state = GivingBirth;
    // CanGiveBirth compares with <=, so at maxChilds 7 a mother with seven children bears an
    // eighth and then waits.
    if (elapsed > spawnTime && CanGiveBirth())
    {
        SpawnChild();
        birthClock.Start();
    }
    if (state == GivingBirth)
    {
        if (birthCounter > birthLength)
        {
            birthCounter = 0;
            state = Idle;
        }
        else
            ++birthCounter;
    }
}

void enemy1_comp::UpdateJellyEffect()
{
    if (jellyCount > jellyEffectCount)
    {
        // Past five jellies each update adds 250, so 3000 reaches the 6000 ceiling in 12 updates
        // rather than growing once per hit.
        if (spawnTime < float(maxSpawnTime))
            spawnTime += float(increaseSpawnTime);
        if (jellyCount > maxJellyCounter)
            --jellyCount;
    }
    // A negative jellyMaxTime would turn into a huge unsigned wait, hence the clamp to 0.
    if (jellyClock.ElapsedMs() > uint32_t(std::max(jellyMaxTime, 0)) && jellyCount > 0)
    {
        // Six jellies at a spawnTime of 6000 need six of these ticks: the first leaves 5 and 5500,
        // the sixth 0 and 3000.
        jellyCount = std::max(jellyCount - jellyReduceCounter, 0);
        if (spawnTime > float(minSpawnTime))
            spawnTime -= float(jellyReduceSpawnTime);
        jellyClock.Start();
    }
}

void enemy1_comp::UpdateDeath()
{
    // Her life_comp was told not to destroy her, so her removal happens here, after 111 counted
    // updates with deathLength 110.
    if (deathCounter > deathLength)
    {
        deathCounter = 0;
        if (owner)
            GameStateManager::DestroyObject(owner);
    }
    else
        ++deathCounter;
}

void enemy1_comp::SpawnChild()
{
    ++childCount;
    // Unlike childCount this number never goes down, so a new child does not take the name of a
    // dead one.
    ++childNameCounter;
    Engine::GameObject* child = GameStateManager::CreateObject(ChildNamePrefix + std::to_string(childNameCounter));
    child->transient = true; // keeps the "enemy" tag that shots react to, but is never saved

    // The body has to exist before child_enemy_comp joins, because that component caches it in
    // Initialize.
    child->AddComponent("RigidBody");
    if (auto* body = EnemyPart<Engine::physics::RigidBody>(child, "RigidBody"))
    {
        body->state = Engine::physics::Dynamic;
        body->inverseMass = ChildInverseMass;
        body->velocity = glm::vec3(0.0f);
        body->acceleration = ChildGravityScale * glm::vec3(0.0f, WorldGravity, 0.0f);
        body->linearDamping = ChildLinearDamping;
        body->angularDamping = ChildAngularDamping;
    }

    child->AddComponent("child_enemy_comp");
    // The life_comp was added by child_enemy_comp's Initialize, so this lookup must follow it.
    if (auto* childLife = EnemyPart<life_comp>(child, "life_comp"))
        childLife->mother = owner;

    child->RemoveComponent("Sprite");
    child->AddComponent("SkeletonRenderable");
    if (auto* skeleton = EnemyPart<Engine::SkeletonRenderable>(child, "SkeletonRenderable"))
    {
        skeleton->SetFiles(ChildFolder, ChildAtlas, ChildSkeleton);
        skeleton->AnimationName = "Jumping";
    }
    // Comes after the skeleton and child_enemy_comp, since its Initialize looks both of them up.
    child->AddComponent("check_termita_actions");
    child->AddComponent("BoxCollider");

    // She gives birth from the top of her box; without one, from where she stands.
    float lift = 0.0f;
    if (auto* box = EnemyPart<Engine::physics::BoxCollider>(owner, "BoxCollider"))
        lift = box->Size.y;
    if (transform && child->transform)
    {
        const glm::vec3 at = transform->localPosition;
        child->transform->localPosition = glm::vec3(at.x, at.y + lift, at.z);
    }
}

void enemy1_comp::OnEvent(Engine::Event* event)
{
    if (state == Dead)
        return;
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    Engine::GameObject* other = collision->other;
    const std::string& tag = other->tag;
    if (tag == "sticky_bullet")
        ++jellyCount;
    else if (tag == "powerful_bullet")
    {
        if (life)
            life->TakeDamage(powerful_bulletDamage);
    }
    else if (tag == "normal_bullet")
    {
        if (life)
            life->TakeDamage(normal_bulletDamage);
        GameStateManager::DestroyObject(other);
        // Only a normal bullet interrupts her; a powerful one does its damage and leaves the state
        // alone.
        state = Hurt;
    }
    else if (tag == "player" && contactClock.ElapsedMs() > ContactSpacingMs)
    {
        // Restarted per touch, so lasting contact sends at most one event every 250 ms.
        contactClock.Start();
        EnemiesvsPlayer touch;
        touch.kind = EnemiesvsPlayer::Enemy1;
        Engine::EventDispatcher::TriggerEvent(&touch);
    }
}

void enemy1_comp::Shutdown()
{
    life = nullptr;
    transform = nullptr;
}

// No key is passed to the reads, so each setting is matched by position. JsonCpp keeps object
// members sorted by name, and the calls follow that order; a new setting needs its sorted place
// here as well as a line in WriteJson.
void enemy1_comp::ReadJson(Engine::JsonCursor& it)
{
    Engine::ReadJsonInt(it, increaseSpawnTime);
    Engine::ReadJsonInt(it, jellyEffectCount);
    Engine::ReadJsonInt(it, jellyMaxTime);
    Engine::ReadJsonInt(it, jellyReduceCounter);
    Engine::ReadJsonInt(it, jellyReduceSpawnTime);
    Engine::ReadJsonInt(it, maxChilds);
    Engine::ReadJsonInt(it, maxJellyCounter);
    Engine::ReadJsonInt(it, maxSpawnTime);
    Engine::ReadJsonInt(it, minSpawnTime);
    Engine::ReadJsonInt(it, normal_bulletDamage);
    Engine::ReadJsonInt(it, powerful_bulletDamage);
}

// Run-time state is left out; the order of assignments is free because JsonCpp sorts the members.
void enemy1_comp::WriteJson(Json::Value& json)
{
    Json::Value& me = json["enemy1_comp"];
    me["increaseSpawnTime"] = increaseSpawnTime;
    me["jellyEffectCount"] = jellyEffectCount;
    me["jellyMaxTime"] = jellyMaxTime;
    me["jellyReduceCounter"] = jellyReduceCounter;
    me["jellyReduceSpawnTime"] = jellyReduceSpawnTime;
    me["maxChilds"] = maxChilds;
    me["maxJellyCounter"] = maxJellyCounter;
    me["maxSpawnTime"] = maxSpawnTime;
    me["minSpawnTime"] = minSpawnTime;
    me["normal_bulletDamage"] = normal_bulletDamage;
    me["powerful_bulletDamage"] = powerful_bulletDamage;

}

void enemy1_comp::Inspect()
{
    DragIntSetting("increaseSpawnTime", increaseSpawnTime);
    DragIntSetting("jellyEffectCount", jellyEffectCount);
    DragIntSetting("jellyMaxTime", jellyMaxTime);
    DragIntSetting("jellyReduceCounter", jellyReduceCounter);
    DragIntSetting("jellyReduceSpawnTime", jellyReduceSpawnTime);
    DragIntSetting("maxJellyCounter", maxJellyCounter);
    DragIntSetting("maxChilds", maxChilds);
    DragIntSetting("maxSpawnTime", maxSpawnTime);
    DragIntSetting("minSpawnTime", minSpawnTime);
    DragIntSetting("normal_bulletDamage", normal_bulletDamage);
    DragIntSetting("powerful_bulletDamage", powerful_bulletDamage);
}
