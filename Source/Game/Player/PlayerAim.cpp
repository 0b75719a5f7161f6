/*
 * Turns the mouse or the pad's right stick into the direction, rotation and angle of a shot.
 * AimShot picks the input, falls back to the shooter's last aim and then to the hero's facing, and
 * normalises the result. It also changes the shooter it is given: the angle is stored with either
 * input, the direction while a controller is open, and a later centred stick reads that direction
 * back.
 */
#include "Game/Player/PlayerAim.h"

#include "Engine/Core/InputManager.h"
#include "Engine/Core/Window.h"
#include "Engine/Graphics/Camera.h"
#include "Engine/Graphics/GraphicsManager.h"
#include "Game/Player/player_shoot_comp.h"

#include <cmath>
#include <cstdio>

namespace PlayerAim
{
    bool ControllerOpen()
    {
        return InputManager::controller != nullptr;
    }

    glm::vec2 MouseWorldPoint()
    {
        if (Engine::Camera* camera = GraphicsManager::currentCamera)
            return camera->PointerToWorld(InputManager::mouseX, InputManager::mouseY);
        // Window y grows downwards and world y upwards, so y is subtracted the other way round.
        return {float(InputManager::mouseX - ScreenWidth / 2), float(ScreenHeight / 2 - InputManager::mouseY)};
    }

    glm::vec3 Normalised(glm::vec3 v)
    {
        const float length = glm::length(v);
        return length > 0.0f ? v / length : glm::vec3(0.0f);
    }

    float Degrees(glm::vec3 direction)
    {
        return std::atan2(direction.y, direction.x) * RadiansToDegrees;
    }

    float Fold(float degrees)
    {
        // 120 stays 120, -135 becomes 225 and 30 becomes 150; the bounds are exclusive, but 90
        // maps to itself either way.
        if (degrees > 90.0f && degrees < 270.0f)
            return degrees;
        if (degrees < -90.0f)
            return degrees + 360.0f;
        return 180.0f - degrees;
    }

    ShotAim AimShot(glm::vec2 origin, player_shoot_comp* shooter, float facing)
    {
        ShotAim aim;
        const glm::vec2 mouse = MouseWorldPoint();
        glm::vec3 direction(mouse.x - origin.x, mouse.y - origin.y, 0.0f);
        if (ControllerOpen())
        {
            if (!InputManager::inputLocked)
                direction = glm::vec3(float(InputManager::rightStickX), -float(InputManager::rightStickY), 0.0f);
            else
                direction = glm::vec3(0.0f);
            if (InputManager::inputLocked || (InputManager::rightStickX == 0 && InputManager::rightStickY == 0))
            {
                direction = shooter ? shooter->aimDirection : glm::vec3(0.0f);
                std::printf("dir.x : %g   y : %g\n", direction.x, direction.y);
            }
        }
        // A shot never flies nowhere (nor with a NaN direction): without an aim it goes
        // the way the hero faces.
        if (glm::length(direction) <= 0.0f)
            direction = glm::vec3(facing < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
        // Stored after the facing fallback, so the next centred stick finds a non-zero direction
        // even if the player has not aimed yet.
        if (ControllerOpen() && shooter)
            shooter->aimDirection = direction;
        aim.rotation = std::atan2(direction.y, direction.x);
        aim.direction = Normalised(direction);
        aim.angle = Degrees(aim.direction);
        if (shooter)
            shooter->aimAngle = aim.angle;
        return aim;
    }
}
