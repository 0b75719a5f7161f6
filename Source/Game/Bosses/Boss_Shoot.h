#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Game/Enemies/EnemyBullet.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
}

// One boss bullet: it aims once at the hero from the start point its boss wrote,
// with a little random height, then flies straight at `speed` per frame until it
// touches ground, wall, jelly, an enemy or the hero. It has no time limit.
class Boss_Shoot : public Engine::ILogic
{
public:
    static constexpr float Speed = 0.6f;
    static constexpr float Depth = -10.0f;
    // The first position sits a little ahead of and above the start point.
    static constexpr float LeadAlong = EnemyBulletLeadAlong;
    static constexpr float LeadUp = EnemyBulletLeadUp;

    void Initialize() override;
    void Update() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    // Takes the hero's current position as the target; nothing while there is no hero.
    void Aim();
    // The height jitter for one value of rand(): (r mod 60 - 30) / 12, truncated (-2 .. 2).
    static int Jitter(int randomValue);

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};
    float speed = 0.0f;
    bool aimed = false;
};

// Fires one boss bullet from `start`: the enemy bullet shape (see MakeEnemyBullet) with
// a Boss_Shoot and the texture "Bullet Boss.png", on the sprite's own layer.
Engine::GameObject* SpawnBossBullet(int& shotCount, glm::vec3 start);
