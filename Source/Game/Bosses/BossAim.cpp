/*
 * Turns boss and hero positions into a firing angle and two bullet start points around a raised
 * origin.
 */
#include "Game/Bosses/BossAim.h"

#include <cmath>

namespace
{
    constexpr float Pi = 3.1415927f;

    glm::vec3 OnCircle(glm::vec3 centre, float radius, float degrees)
    {
        const float r = degrees * Pi / 180.0f;
        return glm::vec3(centre.x + radius * std::cos(r), centre.y + radius * std::sin(r), centre.z);
    }
}

BossAim ComputeBossAim(glm::vec3 boss, glm::vec3 hero, float radius)
{
    BossAim aim;
    aim.origin = glm::vec3(boss.x, boss.y + BossAim::OriginHeight, boss.z);
    aim.degrees = std::atan2(hero.y - aim.origin.y, hero.x - aim.origin.x) * 180.0f / Pi;
    // With radius 9 and an angle of 0, the pair starts 6.36 along +x, one 6.36 above the origin
    // and one 6.36 below.
    aim.start1 = OnCircle(aim.origin, radius, aim.degrees + BossAim::SpreadDegrees);
    aim.start2 = OnCircle(aim.origin, radius, aim.degrees - BossAim::SpreadDegrees);
    return aim;
}
