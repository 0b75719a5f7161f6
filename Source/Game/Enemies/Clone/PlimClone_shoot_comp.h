#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
}

// One aimed enemy bullet (the clone's and the flying enemy's): on its first update it
// aims from `origin` at the hero, a little off, then flies straight at one unit a frame.
class PlimClone_shoot_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void WriteJson(Json::Value& json) override;
    void OnEvent(Engine::Event* event) override;

    // The aim wavers by whole units, -2 .. 2, on each axis (EnemyBulletJitter); the
    // start lead is the shared one.
    static constexpr float Speed = 1.0f;

    Engine::GameObject* player = nullptr;
    Engine::Held<Engine::ATransformComp> transform = nullptr;
    glm::vec3 direction{0.0f};
    // Written by the shooter right after it adds the component.
    glm::vec3 origin{0.0f};
    float speed = Speed;
    bool aimed = false;

private:
    void Aim();
};
