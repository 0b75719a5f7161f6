/*
 * Makes its object a damageable enemy: Initialize tags it and attaches a life_comp, and OnEvent
 * turns bullet contacts into damage on that life.
 */
#include "Game/Enemies/enemy1_movement_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Enemies/life_comp.h"
#include "Game/Player/player_life_system_comp.h"

#include <json/json.h>

void enemy1_movement_comp::Initialize()
{
    // The owner must be set before this runs.
    owner->tag = "enemy";
    transform = EnemyPart<Engine::ATransformComp>(owner, "ATransformComp");
    body = EnemyPart<Engine::physics::RigidBody>(owner, "RigidBody");
    owner->AddComponent("life_comp");
    life = EnemyPart<life_comp>(owner, "life_comp");
    player = GameStateManager::FindObjectByName("player");
    playerLife = EnemyPart<player_life_system_comp>(player, "player_life_system_comp");
}

void enemy1_movement_comp::WriteJson(Json::Value& json)
{
    // The value carries no setting; the key's presence is what gets saved.
    json["enemy1_movement_comp"] = 0;
}

void enemy1_movement_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    // The bullet cases need the life_comp, while a "kill" contact destroys the owner directly and
    // so works without one.
    if (tag == "powerful_bullet" && life)
        life->TakeDamage(PowerfulBulletDamage);
    else if (tag == "normal_bullet" && life)
        life->TakeDamage(NormalBulletDamage);
    else if (tag == "kill")
        GameStateManager::DestroyObject(owner);
}
