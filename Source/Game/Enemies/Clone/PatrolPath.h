#pragma once
#include "Engine/Core/Timer.h"

#include <glm/glm.hpp>
#include <vector>

// A walk along straight segments between points, sampled by the distance travelled.
struct PatrolPath
{
    struct Point
    {
        float key = 0.0f;
        glm::vec2 position{0.0f};
    };

    void AddPoint(float key, glm::vec2 position);
    // The position `travelled` units along the path.
    glm::vec2 Sample() const;
    float Length() const;
    void Clear();

    std::vector<Point> points;
    // One fewer than the points.
    std::vector<float> segmentLengths;
    float travelled = 0.0f;
};

// Every clone walks the one path and waits on the one idle clock: the last clone whose
// patrol began rebuilds the path around itself, and the others follow it there.
extern PatrolPath clonePatrolPath;
extern Timer cloneIdleClock;
