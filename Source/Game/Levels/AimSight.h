#pragma once
#include "Engine/Core/Held.h"
#include <glm/glm.hpp>

namespace Engine
{
    class ATransformComp;
    class GameObject;
}

// The sight that shows where the right stick aims, a few units from the hero. It
// exists only while a game controller is connected; mouse players see the cursor.
// The sight is an ordinary live object (the manager owns it): it goes with the level.
struct AimSight
{
    static constexpr float Distance = 5.0f;
    static constexpr float SightScale = 2.0f;

    // Shows the cursor without a controller; with one, hides it and makes the sight.
    // Reads `playerTransform`, which the level sets first.
    void Create();
    // Follows the right stick; only diagonal pushes are remembered, so a released
    // stick leaves the sight where the last diagonal pointed.
    void Update();

    Engine::Held<Engine::ATransformComp> playerTransform = nullptr;
    Engine::GameObject* aimSight = nullptr;
    Engine::Held<Engine::ATransformComp> aimTransform = nullptr;
    double stickAngle = 0.0;  // degrees
    double keptAngle = 0.0;   // degrees
    glm::vec2 lastPosition{0.0f};
};
