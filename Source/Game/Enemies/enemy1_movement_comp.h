#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class ATransformComp;
    class GameObject;
    namespace physics
    {
        class RigidBody;
    }
}
class life_comp;
class player_life_system_comp;

// The smallest enemy body: attached by level data, it tags its object as an enemy,
// gives it a life and turns bullet hits into damage. It has no update of its own.
class enemy1_movement_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    // Only its name, so that an editor save keeps the enemy hurtable.
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    static constexpr int NormalBulletDamage = 5;
    static constexpr int PowerfulBulletDamage = 15;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    Engine::Held<life_comp> life = nullptr;
    Engine::GameObject* player = nullptr;
    Engine::Held<player_life_system_comp> playerLife = nullptr;
};
