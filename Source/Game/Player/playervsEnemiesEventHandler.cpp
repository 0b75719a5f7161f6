/*
 * Listens for EnemiesvsPlayer and PlimclonevsPlayer events and answers them with damage to the
 * life component beside it, a push on the rigid body, or both. Initialize looks up the siblings,
 * subscribes and registers the handlers; Shutdown ends the subscriptions and forgets the pointers.
 * In between, a handler picks an amount by the event's kind and passes it to Damage. Most amounts
 * come in through ReadJson, can be edited in Inspect and are saved by WriteJson.
 */
#include "Game/Player/playervsEnemiesEventHandler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/JsonReaders.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Player/EnemiesvsPlayer.h"
#include "Game/Player/PlimclonevsPlayer.h"
#include "Game/Player/player_life_system_comp.h"
#include "Game/Player/player_movement_comp.h"

#include <imgui.h>
#include <json/json.h>

// Looks up only the pointers that are still null, so a sibling added after Initialize is picked up
// on a later event and a found one is not searched for again.
void playervsEnemiesEventHandler::ResolveSiblings()
{
    if (!owner)
        return;
    if (!life)
        life = dynamic_cast<player_life_system_comp*>(owner->FindComponent("player_life_system_comp"));
    if (!body)
        body = dynamic_cast<Engine::physics::RigidBody*>(owner->FindComponent("RigidBody"));
    if (!movement)
        movement = dynamic_cast<player_movement_comp*>(owner->FindComponent("player_movement_comp"));
}

void playervsEnemiesEventHandler::Initialize()
{
    // Cleared first because ResolveSiblings keeps a non-null pointer; without this a second
    // Initialize would go on using the old components.
    life = nullptr;
    body = nullptr;
    movement = nullptr;
    ResolveSiblings();
    // The flag keeps a repeated Initialize from subscribing twice.
    if (!subscribed)
    {
        Engine::EventDispatcher::Subscribe<EnemiesvsPlayer>(this);
        Engine::EventDispatcher::Subscribe<PlimclonevsPlayer>(this);
        subscribed = true;
    }
    RegisterHandler(this, &playervsEnemiesEventHandler::OnEnemiesvsPlayer);
    RegisterHandler(this, &playervsEnemiesEventHandler::OnPlimclonevsPlayer);
}

void playervsEnemiesEventHandler::Shutdown()
{
    if (subscribed)
    {
        Engine::EventDispatcher::Unsubscribe<EnemiesvsPlayer>(this);
        Engine::EventDispatcher::Unsubscribe<PlimclonevsPlayer>(this);
        subscribed = false;
    }
    life = nullptr;
    body = nullptr;
    movement = nullptr;
}

// Resolves the siblings itself, so OnPlimclonevsPlayer can call it directly; with no life
// component the hit is dropped.
void playervsEnemiesEventHandler::Damage(int amount)
{
    ResolveSiblings();
    if (life)
        life->TakeDamage(amount);
}

void playervsEnemiesEventHandler::OnEnemiesvsPlayer(EnemiesvsPlayer* event)
{
    ResolveSiblings();
    switch (event->kind)
    {
    case EnemiesvsPlayer::Enemy1:
        Damage(damageEnemy1);
        break;
    case EnemiesvsPlayer::Termita:
        Damage(damageTermita);
        if (body)
        {
            // A negative x direction adds the kick to the current speed, any other replaces the
            // whole velocity. Falling at -5, the first gives -5 + 25 = 20 and keeps x, the second
            // gives 25 and clears x.
            if (event->direction.x < 0.0f)
                body->velocity.y += KickSpeed;
            else
                body->velocity = glm::vec3(0.0f, KickSpeed, 0.0f);
        }
        break;
    case EnemiesvsPlayer::Mushroom:
        // Jellies on the mushroom make it a trampoline, on every contact frame.
        if (event->count != 0)
        {
            // Set rather than added, so repeated contact frames do not pile up speed; x is kept
            // and z is cleared.
            if (body)
                body->velocity = glm::vec3(body->velocity.x, float(mushroomJumpForce), 0.0f);
        }
        else
            Damage(event->area ? damageMushroomArea : damageMushroom);
        break;
    case EnemiesvsPlayer::Blarg:
        Damage(damageBlarg);
        break;
    case EnemiesvsPlayer::Armagedon:
        Damage(damageArmagedon);
        break;
    default:
        break;
    }
}

void playervsEnemiesEventHandler::OnPlimclonevsPlayer(PlimclonevsPlayer* event)
{
    switch (event->kind)
    {
    case PlimclonevsPlayer::CloneBullet:
        Damage(damagePlimClone);
        break;
    case PlimclonevsPlayer::BossBullet:
        Damage(BossBulletDamage);
        break;
    case PlimclonevsPlayer::HeavyHit:
        Damage(HeavyHitDamage);
        break;
    default:
        break;
    }
}

void playervsEnemiesEventHandler::ReadJson(Engine::JsonCursor& it)
{
    // The calls pass no key, so their order matters: it is the alphabetical order in which JsonCpp
    // keeps members. A new field has to go in at its sorted place.
    Engine::ReadJsonInt(it, damageArmagedon);
    Engine::ReadJsonInt(it, damageBlarg);
    Engine::ReadJsonInt(it, damageEnemy1);
    Engine::ReadJsonInt(it, damageMushroom);
    Engine::ReadJsonInt(it, damageMushroomArea);
    Engine::ReadJsonInt(it, damagePlimClone);
    Engine::ReadJsonInt(it, damageTermita);
    Engine::ReadJsonInt(it, mushroomJumpForce);
}

void playervsEnemiesEventHandler::WriteJson(Json::Value& json)
{
    Json::Value& me = json["playervsEnemiesEventHandler"];
    me["damageArmagedon"] = damageArmagedon;
    me["damageBlarg"] = damageBlarg;
    me["damageEnemy1"] = damageEnemy1;
    me["damageMushroom"] = damageMushroom;
    me["damageMushroomArea"] = damageMushroomArea;
    me["damagePlimClone"] = damagePlimClone;
    me["damageTermita"] = damageTermita;
    me["mushroomJumpForce"] = mushroomJumpForce;
}

void playervsEnemiesEventHandler::Inspect()
{
    struct Field
    {
        const char* label;
        int* value;
    };
    const Field fields[] = {
        {"damageArmagedon", &damageArmagedon}, {"damageBlarg", &damageBlarg},
        {"damageEnemy1", &damageEnemy1},       {"damagePlimClone", &damagePlimClone},
        {"damageMushroom", &damageMushroom},   {"damageMushroomArea", &damageMushroomArea},
        {"damageTermita", &damageTermita},     {"mushroomJumpForce", &mushroomJumpForce},
    };
    for (const Field& f : fields)
    {
        // DragFloat works on a float, so the int goes through a copy and is written back only on
        // an edit. Equal limits of 0 mean no clamping in ImGui.
        float copy = float(*f.value);
        if (ImGui::DragFloat(f.label, &copy, 0.01f, 0.0f, 0.0f, "%.0f"))
            *f.value = int(copy);
    }
}
