#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <json/json.h>

#include <cmath>

void PlimClone_shoot_comp::Initialize()
{
    speed = Speed;
    transform = owner->transform;
    if (transform)
        transform->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    aimed = false;
    player = GameStateManager::FindObjectByName("player");
}

void PlimClone_shoot_comp::Aim()
{
    aimed = true;
    if (!player || !player->transform)
        return;
    glm::vec3 d = player->transform->localPosition - origin;
    // Integer division on purpose: the aim is off by whole units.
    d.y += float((PlimClone::Random() % JitterSpread - JitterHalf) / JitterDivisor);
    d.x += float((PlimClone::Random() % JitterSpread - JitterHalf) / JitterDivisor);
    const float length = glm::length(d);
    // A hero standing right on the origin gives no way to fly: the bullet stays put.
    direction = length > 0.0f ? d / length : glm::vec3(0.0f);
    if (transform)
        transform->localPosition = glm::vec3(origin.x + StartReach * direction.x, origin.y + StartLift, origin.z);
}

void PlimClone_shoot_comp::Update()
{
    if (!aimed)
        Aim();
    if (!transform)
        return;
    transform->localPosition.x += speed * direction.x;
    transform->localPosition.y += speed * direction.y;
    transform->localPosition.z = 0.0f;
    transform->localRotation.z = std::atan2(direction.y, direction.x);
}

void PlimClone_shoot_comp::OnEvent(Engine::Event* event)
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
        hit.kind = PlimclonevsPlayer::CloneBullet;
        Engine::EventDispatcher::TriggerEvent(&hit);
        DestroyOwnerObject(this);
    }
}

void PlimClone_shoot_comp::WriteJson(Json::Value& json)
{
    json["PlimClone_shoot_comp"] = 0;
}
