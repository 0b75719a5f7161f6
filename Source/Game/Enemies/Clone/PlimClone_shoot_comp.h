#pragma once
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

    static constexpr float Speed = 1.0f;
    // The aim wavers by whole units, -2 .. 2, on each axis.
    static constexpr int JitterSpread = 60;
    static constexpr int JitterHalf = 30;
    static constexpr int JitterDivisor = 12;
    static constexpr float StartReach = 2.0f;
    static constexpr float StartLift = 1.5f;

    Engine::GameObject* player = nullptr;
    Engine::ATransformComp* transform = nullptr;
    glm::vec3 direction{0.0f};
    // Written by the shooter right after it adds the component.
    glm::vec3 origin{0.0f};
    float speed = Speed;
    bool aimed = false;

private:
    void Aim();
};
