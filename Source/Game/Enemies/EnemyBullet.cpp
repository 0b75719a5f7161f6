#include "Game/Enemies/EnemyBullet.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/ObjectFactory.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Engine/Physics/Colliders/CircleCollider.h"
#include "Engine/Physics/ForceSystem/RigidBody.h"
#include "Game/Enemies/Clone/PlimClone_shoot_comp.h"
#include "Game/Enemies/EnemyLookup.h"

#include <string>

namespace
{
    const char* const BulletLogic = "PlimClone_shoot_comp";
    const char* const BulletTexture = "balas antiplim.png";
}

Engine::GameObject* FireEnemyBullet(int& counter, glm::vec3 origin, const Engine::GameObject* layerFrom)
{
    // A bullet without its logic would stand where it was made for ever.
    if (!ObjectFactory::FindCreator(BulletLogic))
        return nullptr;

    Engine::GameObject* bullet = GameStateManager::CreateObject("normal_bullet" + std::to_string(counter++));
    bullet->tag = "normal_bullet";
    bullet->AddComponent("RigidBody");
    if (auto* body = EnemyPart<Engine::physics::RigidBody>(bullet, "RigidBody"))
        body->state = Engine::physics::Dynamic;
    bullet->AddComponent("CircleCollider");
    if (auto* circle = EnemyPart<Engine::physics::CircleCollider>(bullet, "CircleCollider"))
    {
        circle->Gosth = true;
        circle->Restitution = 0.0f;
    }
    bullet->AddComponent(BulletLogic);
    if (auto* logic = EnemyPart<PlimClone_shoot_comp>(bullet, BulletLogic))
        logic->origin = origin;

    if (auto* sprite = EnemyPart<Engine::Sprite>(bullet, "Sprite"))
    {
        sprite->SetTexture(BulletTexture);
        if (const auto* shooterSprite = layerFrom ? layerFrom->GetComponent<Engine::Sprite>() : nullptr)
            GraphicsManager::SetRenderLayer(shooterSprite->Layer, sprite->Space, sprite);
    }
    if (bullet->transform)
    {
        glm::vec3& scale = bullet->transform->localScale;
        scale = glm::vec3(scale.x + 1.0f, scale.y, 0.0f);
    }
    return bullet;
}
