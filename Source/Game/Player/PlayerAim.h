#pragma once
#include <glm/glm.hpp>

class player_shoot_comp;

// Aiming rules shared by the hero's components and its shots.
namespace PlayerAim
{
    constexpr float RadiansToDegrees = 180.0f / 3.1415927f;

    // A game controller is open: the sticks aim and the mouse is ignored.
    bool ControllerOpen();
    // The mouse in world units through the current camera; the window-centred pixels
    // when there is no camera yet.
    glm::vec2 MouseWorldPoint();
    // The unit vector, or zero for a zero vector (never NaN).
    glm::vec3 Normalised(glm::vec3 v);
    // The direction's angle in degrees.
    float Degrees(glm::vec3 direction);
    // Folds an aim angle for the aiming bone: 90..270 stays, below -90 gets +360,
    // anything else mirrors to 180 - angle.
    float Fold(float degrees);

    struct ShotAim
    {
        glm::vec3 direction{0.0f}; // unit length, z 0
        float rotation = 0.0f;     // radians, for the shot's transform
        float angle = 0.0f;        // degrees
    };

    // Where a shot flies from `origin` (the hero's aim point): towards the mouse, or with
    // a controller along the raw right stick (x, -y). A centred or locked stick keeps the
    // shooter's last direction (printing "dir.x : "), and a shot that would have no
    // direction at all flies the way the hero faces. The pad direction is stored back
    // into the shooter, as is the angle.
    ShotAim AimShot(glm::vec2 origin, player_shoot_comp* shooter, float facing);
}
