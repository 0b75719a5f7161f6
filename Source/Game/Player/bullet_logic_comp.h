#pragma once
#include "Engine/Core/Held.h"
#include "Engine/Core/ILogic.h"
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
}

// One normal bullet: aimed once when it is made, it flies straight and is removed on
// its first wall, ground or enemy, or after three seconds.
class bullet_logic_comp : public Engine::ILogic
{
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void OnEvent(Engine::Event* event) override;

    static constexpr int LifeTimeMs = 3000;
    // Above the hero's collider centre, where the bullet leaves the cannon.
    static constexpr float MuzzleLift = 0.2f;

    Engine::Held<Engine::ATransformComp> transform = nullptr;
    bool hit = false;
    glm::vec3 direction{0.0f};
    float angle = 0.0f;
    Timer lifeTimer;
    int lifeTime = LifeTimeMs;
    glm::vec2 aimPoint{0.0f};

private:
    void Aim();
};
