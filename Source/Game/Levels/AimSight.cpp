/*
 * Places an aiming marker on a circle around the hero from the right stick's direction. Create
 * runs at level start and either shows the cursor or makes the marker; Update then moves it, using
 * the live push when there is one and keptAngle otherwise. Create must come first, as it drops the
 * pointers to the last level's object.
 */
#include "Game/Levels/AimSight.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameStateManager.h"
#include "Engine/Core/InputManager.h"
#include "Engine/Core/ResourceClasses/TextureLoader.h"
#include "Engine/Graphics/Components/Sprite.h"
#include "Platform/System/Cursor.h"

#include <cmath>

namespace
{
    constexpr double Pi = 3.1415927;
    constexpr const char* SightTexture = "mira";
}

void AimSight::Create()
{
    aimSight = nullptr;
    aimTransform = nullptr;
    // The states outlive their levels: a new start aims right again, not where the
    // last visit's diagonal pointed.
    stickAngle = keptAngle = 0.0;
    lastPosition = glm::vec2(0.0f);
    if (!InputManager::controller)
    {
        System::ShowCursor(true);
        return;
    }
    System::ShowCursor(false);
    aimSight = GameStateManager::CreateObject("GameObject");
    // Made anew at every level start: a saved level must not keep one.
    aimSight->transient = true;
    aimTransform = aimSight->transform;
    auto* sprite = dynamic_cast<Engine::Sprite*>(aimSight->FindComponent("Sprite"));
    if (sprite && Engine::TextureLoader::FindTexture(SightTexture))
        sprite->SetTexture(SightTexture);
    if (aimTransform)
        aimTransform->localScale = glm::vec3(SightScale, SightScale, 1.0f);
}

void AimSight::Update()
{
    if (!InputManager::controller)
        return;
    const double rightX = InputManager::rightStickX;
    const double rightY = InputManager::rightStickY;
    // Stick y grows downwards.
    stickAngle = std::atan2(-rightY, rightX) * 180.0 / Pi;
    if (!InputManager::inputLocked && InputManager::rightStickDirX != 0 && InputManager::rightStickDirY != 0)
        keptAngle = stickAngle;
    // An angle of -45 becomes 315; the direction is the same.
    if (keptAngle < 0.0)
        keptAngle += 360.0;

    glm::vec2 push(0.0f);
    if (!InputManager::inputLocked)
        push = glm::vec2(float(rightX), float(-rightY));

    // Also covers a controller connected after Create, when no sight was made.
    if (!playerTransform || !aimTransform || !GameStateManager::IsLive(aimSight))
        return;
    const glm::vec2 from(playerTransform->localPosition);
    glm::vec2 aim;
    // Dividing by the length puts the sight at Distance whatever the strength of the push: a stick
    // at (0.6, -0.8) gives (3, 4) from the hero. The test for zero also prevents a division by
    // zero.
    if (push != glm::vec2(0.0f))
        aim = from + Distance * push / glm::length(push);
    else
    {
        const double radians = keptAngle * Pi / 180.0;
        aim = from + Distance * glm::vec2(float(std::cos(radians)), float(std::sin(radians)));
    }
    aimTransform->SetPositionX(aim.x);
    aimTransform->SetPositionY(aim.y);
    lastPosition = aim;
}
