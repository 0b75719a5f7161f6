/*
 * Runs the charged shot through charge, flight and removal. Initialize finds the hero and starts
 * the charge clock; Update waits for it, calls Launch once to fix the aim and start position, then
 * moves the shot on each update. OnEvent pushes a jelly if it met one and sets the hit flag, and
 * the next Update removes the object for a hit or an expired flight.
 */
#include "Game/Player/powerful_bullet_logic_comp.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/GameSound.h"
#include "Game/Player/PlayerAim.h"
#include "Game/Player/player_movement_comp.h"
#include "Game/Player/sticky_bullet_logic_comp.h"

#include <cmath>

void powerful_bullet_logic_comp::Initialize()
{
    transform = owner->transform;
    Engine::GameObject* hero = GameStateManager::FindObjectByName("player");
    playerTransform = hero ? hero->transform : nullptr;
    playerCollider = hero ? dynamic_cast<Engine::physics::BoxCollider*>(hero->FindComponent("BoxCollider")) : nullptr;
    launched = false;
    speed = Speed;
    if (!chargeTimer.IsStarted())
        chargeTimer.Start();
    hit = false;
    // Nothing is drawn while the shot charges.
    owner->RemoveComponent("Sprite");
}

void powerful_bullet_logic_comp::Shutdown()
{
    transform = nullptr;
    playerTransform = nullptr;
    playerCollider = nullptr;
}

void powerful_bullet_logic_comp::Update()
{
    bool ended = false;
    if (launched && transform)
    {
        // The step is per update and not scaled by time: with speed 0.7 and direction (1, 0) the
        // shot moves 0.7 along x on each call.
        transform->localPosition.x += speed * direction.x;
        transform->localPosition.y += speed * direction.y;
        transform->localPosition.z = 0.0f;
        ended = lifeTimer.ElapsedMs() > FlightMs;
    }
    // Comes after the movement block, so the shot spends its launch update at the start position
    // and first moves on the next one.
    if (!ended && !launched && chargeTimer.ElapsedMs() > ChargeMs)
    {
        PlayGameSound("PowerfullShot1", SoundVolume);
        launched = true;
        chargeTimer.Stop();
        if (!lifeTimer.IsStarted())
            lifeTimer.Start();
        Launch();
        // Initialize removed the sprite, so one is added here and given its texture once Launch
        // has placed the shot.
        owner->AddComponent("Sprite");
        if (auto* sprite = dynamic_cast<Engine::Sprite*>(owner->FindComponent("Sprite")))
            sprite->SetTexture("powerfullShot.png");
        if (transform)
            transform->localScale = glm::vec3(ShotScale, ShotScale, 0.0f);
    }
    // Kept last because the object is given up here; nothing after it touches the members.
    if (ended || hit)
        DestroyOwnerObject(this);
}

void powerful_bullet_logic_comp::Launch()
{
    // Without a hero there is no aim, and direction and position stay as they were.
    if (!transform || !playerTransform)
        return;
    const glm::vec3 hero = playerTransform->localPosition;
    const float offsetY = playerCollider ? playerCollider->Offset.y : 0.0f;
    const glm::vec2 mouse = PlayerAim::MouseWorldPoint();
    // The aim is measured from the hero's position shifted by the full collider offset; the start
    // point further down uses half of it plus two fixed lifts.
    glm::vec3 d(mouse.x - hero.x, mouse.y - (hero.y + offsetY), 0.0f);
    if (PlayerAim::ControllerOpen())
        d = InputManager::inputLocked
                ? glm::vec3(0.0f)
                : glm::vec3(float(InputManager::rightStickDirX), -float(InputManager::rightStickDirY), 0.0f);
    // A centred stick flies the shot the way the hero faces rather than leaving it in place.
    if (glm::length(d) <= 0.0f)
    {
        Engine::GameObject* heroObject = playerTransform->owner;
        auto* movement = heroObject ? heroObject->GetComponent<player_movement_comp>() : nullptr;
        d = glm::vec3(movement && movement->facing > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
    }
    transform->localRotation.z = std::atan2(d.y, d.x);
    direction = PlayerAim::Normalised(d);
    // Hero at (10, 5), no collider offset, direction (1, 0): x = 10 + 2.4 = 12.4 and y = 5 + 0.35
    // + 0.2 = 5.55.
    transform->localPosition = glm::vec3(hero.x + LaunchDistance * direction.x,
                                         hero.y + offsetY * 0.5f + AimOriginLift + LaunchDistance * direction.y + LaunchLift,
                                         0.0f);
}

void powerful_bullet_logic_comp::OnEvent(Engine::Event* event)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    Engine::GameObject* other = collision->other;
    const std::string& tag = other->tag;
    if (tag == "wall" || tag == "ground" || tag == "enemy" || tag == "PlimClone")
        hit = true;
    if (tag == "sticky_bullet" && transform && other->transform)
    {
        // Always sideways or up, never down.
        const glm::vec3 d(other->transform->localPosition.x - transform->localPosition.x,
                          std::fabs(other->transform->localPosition.y - transform->localPosition.y), 0.0f);
        // A jelly 3 to the left and 4 below gives d = (-3, 4), so it is knocked left and up.
        const glm::vec3 push = PlayerAim::Normalised(d);
        if (auto* jelly = dynamic_cast<sticky_bullet_logic_comp*>(other->FindComponent("sticky_bullet_logic_comp")))
            jelly->Push(glm::vec2(push));
        hit = true;
    }
}
