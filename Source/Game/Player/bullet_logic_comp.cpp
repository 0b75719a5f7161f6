/*
 * Flies a normal bullet along a line fixed when it is made. Initialize takes the aim from the
 * object named "player", puts the bullet at the edge of the hero's collider and starts the life
 * timer; Update then moves it. A collision or an expired timer sets the hit flag, and Update
 * removes the object once it sees that flag.
 */
#include "Game/Player/bullet_logic_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/player_shoot_comp.h"

void bullet_logic_comp::Initialize()
{
    Aim();
    if (!lifeTimer.IsStarted())
        lifeTimer.Start();
    hit = false;
    lifeTime = LifeTimeMs;
}

void bullet_logic_comp::Aim()
{
    transform = owner ? owner->transform : nullptr;
    auto* circle = owner ? dynamic_cast<Engine::physics::CircleCollider*>(owner->FindComponent("CircleCollider")) : nullptr;
    Engine::GameObject* hero = GameStateManager::FindObjectByName("player");
    // The direction is still zero at this point, so Update leaves x and y alone until the timer or
    // a contact ends the bullet.
    if (!transform || !hero || !hero->transform)
        return; // no hero to shoot from: the bullet stays where it was made
    auto* heroCollider = dynamic_cast<Engine::physics::BoxCollider*>(hero->FindComponent("BoxCollider"));
    auto* shooter = hero->GetComponent<player_shoot_comp>();
    auto* movement = hero->GetComponent<player_movement_comp>();
    const glm::vec3 heroPos = hero->transform->localPosition;
    const glm::vec3 offset = heroCollider ? heroCollider->Offset : glm::vec3(0.0f);
    const glm::vec3 size = heroCollider ? heroCollider->Size : glm::vec3(0.0f);

    aimPoint = PlayerAim::MouseWorldPoint();
    const PlayerAim::ShotAim aim =
        PlayerAim::AimShot(glm::vec2(heroPos.x, heroPos.y + offset.y), shooter, movement ? movement->facing : -1.0f);
    direction = aim.direction;
    angle = aim.angle;
    transform->localRotation.z = aim.rotation;

    // With the hero at (10, 5), a collider of size (2, 4), no offset and an aim of (1, 0), the
    // bullet starts at x = 1 + 10 = 11 and y = 0 + 5 + 0.2 = 5.2.
    transform->localPosition = glm::vec3(size.x * 0.5f * direction.x + heroPos.x,
                                         size.y * 0.5f * direction.y + heroPos.y + offset.y + MuzzleLift, heroPos.z);
    transform->localScale = glm::vec3(PlayerTuning::NormalBulletScaleX, PlayerTuning::NormalBulletScaleY, 1.0f);
    if (circle)
        circle->Radius = PlayerTuning::NormalBulletRadius;
}

void bullet_logic_comp::Shutdown()
{
    transform = nullptr;
}

void bullet_logic_comp::Update()
{
    if (transform)
    {
        // The step is added once per update with no time factor, so the speed follows the update
        // rate.
        transform->localPosition.x += PlayerTuning::NormalBulletSpeed * direction.x;
        transform->localPosition.y += PlayerTuning::NormalBulletSpeed * direction.y;
        transform->localPosition.z = 0.0f;
    }
    if (lifeTimer.ElapsedMs() >= uint32_t(lifeTime))
        hit = true;
    if (hit)
        DestroyOwnerObject(this);
}

void bullet_logic_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    // This just marks the hit: the object is removed in the next Update, however many contacts
    // come before it.
    if (tag == "wall" || tag == "ground" || tag == "enemy" || tag == "PlimClone")
        hit = true;
}
