#pragma once
#include <glm/glm.hpp>

// Where a boss's cannon points: from 30.5 above the boss towards the hero. The two
// start points of the next pair of bullets sit `radius` from that origin, 45 degrees
// either side of the aim line, at the boss's depth.
struct BossAim
{
    static constexpr float OriginHeight = 30.5f;
    static constexpr float SpreadDegrees = 45.0f;

    glm::vec3 origin{0.0f};
    glm::vec3 start1{0.0f};
    glm::vec3 start2{0.0f};
    float degrees = 0.0f;
};

BossAim ComputeBossAim(glm::vec3 boss, glm::vec3 hero, float radius);
