#pragma once
#include <glm/glm.hpp>

// Ray casts for enemy sight. A ray is an origin and a direction of any length; every
// cast returns the ray parameter t of the crossing (the point origin + t * direction),
// so t counts lengths of the direction. A result > 0 is a hit in front of the origin;
// -1 (or any value <= 0) is a miss. Degenerate input (a zero direction, a ray parallel
// to a segment, a zero-size box) is always a miss, never an infinity or NaN.

struct RaySegment
{
    glm::vec2 start{0.0f};
    glm::vec2 end{0.0f};
};

struct OrientedBox
{
    glm::vec2 centre{0.0f};
    // Full width and full height.
    glm::vec2 size{0.0f};
    // Radians, counter-clockwise.
    float angle = 0.0f;
};

// The hit point is written only on a hit. A crossing beyond the segment's ends returns
// minus its parameter, so the result is then never positive.
float RayVsSegment(glm::vec2 origin, glm::vec2 direction, const RaySegment& segment, glm::vec2& hitPoint);
// The nearest edge crossing in front of the origin, or -1; from inside the box that is
// the exit edge. The hit point is written only on a hit.
float RayVsBox(glm::vec2 origin, glm::vec2 direction, const OrientedBox& box, glm::vec2& hitPoint);
// From inside the circle: the exit. A circle wholly behind the origin: a negative
// parameter. A tangent or no crossing: -1, and the hit point is not written.
float RayVsCircle(glm::vec2 origin, glm::vec2 direction, glm::vec2 centre, float radius,
                  glm::vec2* hitPoint = nullptr);
