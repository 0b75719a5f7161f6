#pragma once
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

namespace Engine
{
    class GameObject;
    namespace physics
    {
        class RigidBody;
    }
}
class EnemiesvsPlayer;
class PlimclonevsPlayer;
class player_life_system_comp;
class player_movement_comp;

// Turns the enemies' events into damage with the level's damage table. A level whose
// file has no table leaves every damage at 0.
class playervsEnemiesEventHandler : public Engine::ILogic, public Engine::Listener, public Engine::EventHandler
{
public:
    void Initialize() override;
    void Shutdown() override;
    void ReadJson(Engine::JsonCursor& member) override;
    void WriteJson(Json::Value& json) override;
    void Inspect() override;
    void HandleEvent(Engine::Event* event) override { Engine::EventHandler::HandleEvent(event); }

    void OnEnemiesvsPlayer(EnemiesvsPlayer* event);
    void OnPlimclonevsPlayer(PlimclonevsPlayer* event);

    // The child enemy's upward kick.
    static constexpr float KickSpeed = 25.0f;
    // Fixed in code: this amount and the next are neither read from nor written to the level data.
    static constexpr int BossBulletDamage = 1;
    static constexpr int HeavyHitDamage = 1000;

    Engine::Held<player_life_system_comp> life = nullptr;
    Engine::Held<Engine::physics::RigidBody> body = nullptr;
    Engine::Held<player_movement_comp> movement = nullptr;
    int damageBlarg = 0;
    int damagePlimClone = 0;
    int damageMushroom = 0;
    int damageMushroomArea = 0;
    int mushroomJumpForce = 0;
    int damageTermita = 0;
    int damageEnemy1 = 0;
    int damageArmagedon = 0;

private:
    void ResolveSiblings();
    void Damage(int amount);
    bool subscribed = false;
};
