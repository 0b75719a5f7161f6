/*
 * Builds, aims, flies and ends the bullets that enemies shoot at the hero. FireEnemyBullet makes
 * the object through MakeEnemyBullet and hands the start point to its logic component. That
 * component calls LaunchEnemyBullet once, keeps the direction it returns and passes it to
 * FlyEnemyBullet on each update. Its events go to EnemyBulletTouch, which decides whether the
 * bullet ends and whether the hero is told.
 */
#include "Game/Enemies/EnemyBullet.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"
#include "Game/Enemies/EnemyLookup.h"
#include "Game/Player/DestroyOwnerObject.h"
#include "Game/Player/PlimclonevsPlayer.h"

#include <cmath>
#include <string>

namespace
{
    const char* const BulletLogic = "PlimClone_shoot_comp";
    const char* const BulletTexture = "balas antiplim.png";
    constexpr int JitterSpread = 60;
    constexpr int JitterHalf = 30;
    constexpr int JitterDivisor = 12;
}

Engine::GameObject* MakeEnemyBullet(int& counter, const char* logicName, const char* texture,
                                    const Engine::GameObject* layerFrom)
{
    // The counter belongs to the caller and is raised after use: at 4 the object is named
    // "normal_bullet4" and the counter becomes 5.
    Engine::GameObject* bullet = GameStateManager::CreateObject("normal_bullet" + std::to_string(counter++));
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
    bullet->AddComponent(logicName);

    // The sprite is looked up, not added here; a bullet without one simply skips the texture and
    // the layer.
    if (auto* sprite = EnemyPart<Engine::Sprite>(bullet, "Sprite"))
    {
        sprite->SetTexture(texture);
        if (const auto* shooterSprite = layerFrom ? layerFrom->GetComponent<Engine::Sprite>() : nullptr)
            GraphicsManager::SetRenderLayer(shooterSprite->Layer, sprite->Space, sprite);
    }
    if (bullet->transform)
    {
        glm::vec3& scale = bullet->transform->localScale;
        // Works from the scale the object already has: (1, 1, 1) becomes (2, 1, 0).
        scale = glm::vec3(scale.x + 1.0f, scale.y, 0.0f);
    }
    return bullet;
}

Engine::GameObject* FireEnemyBullet(int& counter, glm::vec3 origin, const Engine::GameObject* layerFrom)
{
    // A bullet without its logic would stand where it was made for ever.
    if (!ObjectFactory::FindCreator(BulletLogic))
        return nullptr;
    Engine::GameObject* bullet = MakeEnemyBullet(counter, BulletLogic, BulletTexture, layerFrom);
    // The start point must be in place before the logic's first update, which aims from it once.
    if (auto* logic = EnemyPart<PlimClone_shoot_comp>(bullet, BulletLogic))
        logic->origin = origin;
    return bullet;
}

// For 75 the remainder is 15, 15 - 30 is -15, and -15 / 12 gives -1. Remainders 19 to 41 give 0,
// so small or no wavering is the most common result for a non-negative input.
int EnemyBulletJitter(int randomValue)
{
    // C++ division truncates towards zero, as the jitter wants.
    return (randomValue % JitterSpread - JitterHalf) / JitterDivisor;
}

glm::vec3 LaunchEnemyBullet(Engine::ATransformComp* transform, glm::vec3 origin, glm::vec3 toTarget)
{
    const float length = glm::length(toTarget);
    // The zero check avoids dividing by zero, which would put NaN into the position. A depth
    // difference counts in the length too, so it makes the x and y parts smaller.
    const glm::vec3 direction = length > 0.0f ? toTarget / length : glm::vec3(0.0f);
    // Only the x lead follows the direction; the rise is fixed. With toTarget (3, 4, 0) the
    // direction is (0.6, 0.8, 0), so the bullet starts 1.2 to the right of the origin and 1.5
    // above it.
    if (transform)
        transform->localPosition =
            glm::vec3(origin.x + EnemyBulletLeadAlong * direction.x, origin.y + EnemyBulletLeadUp, origin.z);
    return direction;
}

void FlyEnemyBullet(Engine::ATransformComp& transform, glm::vec3 direction, float speed, float z)
{
    transform.localPosition.x += speed * direction.x;
    transform.localPosition.y += speed * direction.y;
    transform.localPosition.z = z;
    // atan2 takes both signs into account, so a bullet flying left, (-1, 0), is turned by pi
    // radians rather than 0.
    transform.localRotation.z = std::atan2(direction.y, direction.x);
}

void EnemyBulletTouch(Engine::Component* bullet, Engine::Event* event, int hitKind)
{
    auto* collision = dynamic_cast<Engine::Collision*>(event);
    if (!collision || !collision->other)
        return;
    const std::string& tag = collision->other->tag;
    if (tag == "sticky_bullet" || tag == "ground" || tag == "wall" || tag == "enemy")
        DestroyOwnerObject(bullet);
    else if (tag == "player")
    {
        // The event lives on the stack, so a handler must not keep a pointer to it. It is sent
        // before the bullet is destroyed.
        PlimclonevsPlayer hit;
        hit.kind = hitKind;
        Engine::EventDispatcher::TriggerEvent(&hit);
        DestroyOwnerObject(bullet);
    }
}
