#include "Game/Bosses/Boss_Shoot.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
    const char* const BulletTexture = "Bullet Boss.png";
}

void Boss_Shoot::Initialize()
{
    speed = Speed;
    transform = owner ? owner->transform : nullptr;
    if (transform)
    {
        transform->localPosition.z = Depth;
        transform->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    }
    aimed = false;
    player = GameStateManager::FindObjectByName("player");
}

int Boss_Shoot::Jitter(int randomValue)
{
    // C++ division truncates towards zero, as the jitter wants.
    return (randomValue % 60 - 30) / 12;
}

void Boss_Shoot::Aim()
{
    if (!player || !player->transform || !transform)
        return;
    glm::vec3 d = player->transform->localPosition - origin;
    d.y += float(Jitter(std::rand()));
    const float length = glm::length(d);
    direction = length > 0.0f ? d / length : glm::vec3(0.0f);
    transform->localPosition = glm::vec3(origin.x + LeadAlong * direction.x, origin.y + LeadUp, origin.z);
    aimed = true;
}

void Boss_Shoot::Update()
{
    if (!aimed)
        Aim();
    if (!transform)
        return;
    transform->localPosition.x += speed * direction.x;
    transform->localPosition.y += speed * direction.y;
    transform->localPosition.z = Depth;
    transform->localRotation.z = std::atan2(direction.y, direction.x);
}

void Boss_Shoot::WriteJson(Json::Value& json)
{
    json["Boss_Shoot"] = 0;
}

void Boss_Shoot::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "sticky_bullet" || tag == "ground" || tag == "wall" || tag == "enemy")
        DestroyOwnerObject(this);
    else if (tag == "player")
    {
        PlimclonevsPlayer hit;
        hit.kind = PlimclonevsPlayer::BossBullet;
        Engine::EventDispatcher::TriggerEvent(&hit);
        DestroyOwnerObject(this);
    }
}

Engine::GameObject* SpawnBossBullet(int& shotCount, glm::vec3 start)
{
    Engine::GameObject* bullet = GameStateManager::CreateObject("normal_bullet" + std::to_string(shotCount++));
    bullet->tag = "normal_bullet";
    // The body's state comes before the collider, so the collider is filed as dynamic.
    bullet->AddComponent("RigidBody");
    if (auto* body = EnemyPart<Engine::physics::RigidBody>(bullet, "RigidBody"))
        body->state = Engine::physics::Dynamic;
    bullet->AddComponent("CircleCollider");
    if (auto* circle = EnemyPart<Engine::physics::CircleCollider>(bullet, "CircleCollider"))
    {
        circle->Gosth = true;
        circle->Restitution = 0.0f;
    }
    bullet->AddComponent("Boss_Shoot");
    if (auto* shot = EnemyPart<Boss_Shoot>(bullet, "Boss_Shoot"))
        shot->origin = start;

    if (auto* sprite = EnemyPart<Engine::Sprite>(bullet, "Sprite"))
        sprite->SetTexture(BulletTexture);
    if (bullet->transform)
    {
        glm::vec3& scale = bullet->transform->localScale;
        scale = glm::vec3(scale.x + 1.0f, scale.y, 0.0f);
    }
    return bullet;
}
