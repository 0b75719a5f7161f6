/*
 * Flies one bullet at the hero: the first update fixes a direction and every update then moves the
 * bullet along it. Aiming waits for that update because the shooter writes the start point only
 * after adding the component. Touches go to the shared bullet code with this bullet's own hit
 * kind.
 */
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Game/Enemies/Clone/PlimClone.h"
#include "Game/Enemies/EnemyBullet.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <json/json.h>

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
    // Set before the hero check, so a bullet that finds no hero does not try again; its direction
    // stays zero and x and y do not change.
    aimed = true;
    if (!player || !player->transform)
        return;
    glm::vec3 d = player->transform->localPosition - origin;
    d.y += float(EnemyBulletJitter(PlimClone::Random()));
    d.x += float(EnemyBulletJitter(PlimClone::Random()));
    // A hero standing right on the origin gives no way to fly: the bullet stays put.
    direction = LaunchEnemyBullet(transform, origin, d);
}

void PlimClone_shoot_comp::Update()
{
    if (!aimed)
        Aim();
    if (transform)
        FlyEnemyBullet(*transform, direction, speed, 0.0f);
}

void PlimClone_shoot_comp::OnEvent(Engine::Event* event)
{
    EnemyBulletTouch(this, event, PlimclonevsPlayer::CloneBullet);
}

void PlimClone_shoot_comp::WriteJson(Json::Value& json)
{
    json["PlimClone_shoot_comp"] = 0;
}
