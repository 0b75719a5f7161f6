/*
 * Flies a boss bullet: SpawnBossBullet builds it and writes its origin, the first Update with a
 * hero present fixes its direction, and later updates move it along that line. Launch, flight and
 * touch handling are shared with the enemy bullets.
 */
#include "Game/Bosses/Boss_Shoot.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <json/json.h>

#include <cstdlib>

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
    return EnemyBulletJitter(randomValue);
}

void Boss_Shoot::Aim()
{
    // Leaves aimed false, so Update tries again on the next frame.
    if (!player || !player->transform || !transform)
        return;
    glm::vec3 d = player->transform->localPosition - origin;
    d.y += float(Jitter(std::rand()));
    direction = LaunchEnemyBullet(transform, origin, d);
    aimed = true;
}

void Boss_Shoot::Update()
{
    // Aiming waits for Update because the origin is written only after the bullet has been made;
    // aiming during Initialize could use a zero origin.
    if (!aimed)
        Aim();
    if (transform)
        FlyEnemyBullet(*transform, direction, speed, Depth);
}

void Boss_Shoot::WriteJson(Json::Value& json)
{
    json["Boss_Shoot"] = 0;
}

void Boss_Shoot::OnEvent(Engine::Event* event)
{
    EnemyBulletTouch(this, event, PlimclonevsPlayer::BossBullet);
}

Engine::GameObject* SpawnBossBullet(int& shotCount, glm::vec3 start)
{
    Engine::GameObject* bullet = MakeEnemyBullet(shotCount, "Boss_Shoot", BulletTexture, nullptr);
    // The bullet is returned even when it has no Boss_Shoot to take the origin.
    if (auto* shot = EnemyPart<Boss_Shoot>(bullet, "Boss_Shoot"))
        shot->origin = start;
    return bullet;
}
