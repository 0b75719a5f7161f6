/*
 * Solves ray crossings with segments, rotated boxes and circles as values of the ray parameter t.
 * The box test turns the box into four segments and keeps the nearest crossing that the segment
 * test reports in front of the origin. The circle test solves a quadratic of its own.
 */
#include "Engine/Physics/RayCasts.h"

#include <cmath>

namespace
{
    constexpr float Miss = -1.0f;

    glm::vec2 Turn(glm::vec2 v, float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
    }
}

float RayVsSegment(glm::vec2 origin, glm::vec2 direction, const RaySegment& segment, glm::vec2& hitPoint)
{
    const glm::vec2 e = segment.end - segment.start;
    const glm::vec2 n(-e.y, e.x);
    const float facing = glm::dot(direction, n);
    if (facing == 0.0f)
        return Miss; // parallel, a zero direction or a zero-length segment
    // The normal's length cancels in this division. From (0,0) along (2,0) to the segment
    // (4,-1)-(4,1), n is (-2,0) and t is -8 / -4 = 2.
    const float t = glm::dot(segment.start - origin, n) / facing;
    if (!std::isfinite(t))
        return Miss;
    const glm::vec2 p = origin + t * direction;
    // The two dot products are both non-negative just when p lies between the ends, the ends
    // included.
    if (t >= 0.0f && glm::dot(e, p - segment.start) >= 0.0f && glm::dot(e, segment.end - p) >= 0.0f)
    {
        hitPoint = p;
        return t;
    }
    return t < 0.0f ? t : -t;
}

float RayVsBox(glm::vec2 origin, glm::vec2 direction, const OrientedBox& box, glm::vec2& hitPoint)
{
    const glm::vec2 r = Turn(glm::vec2(box.size.x / 2.0f, 0.0f), box.angle);
    const glm::vec2 u = Turn(glm::vec2(0.0f, box.size.y / 2.0f), box.angle);
    // The corners go round the box, so each one and its successor, modulo 4, form an edge.
    const glm::vec2 corners[4] = {box.centre - u + r, box.centre - u - r, box.centre + u - r, box.centre + u + r};

    float best = Miss;
    glm::vec2 kept{0.0f};
    for (int edge = 0; edge < 4; ++edge)
    {
        glm::vec2 crossing;
        const float t = RayVsSegment(origin, direction, {corners[edge], corners[(edge + 1) % 4]}, crossing);
        if (!(t > 0.0f))
            continue;
        if (best == Miss)
        {
            best = t;
            kept = crossing;
            continue;
        }
        best = std::fmin(best, t);
        const glm::vec2 toNew = crossing - origin, toKept = kept - origin;
        if (glm::dot(toNew, toNew) < glm::dot(toKept, toKept))
            kept = crossing;
    }
    if (best != Miss)
        hitPoint = kept;
    return best;
}

float RayVsCircle(glm::vec2 o, glm::vec2 d, glm::vec2 c, float r, glm::vec2* hitPoint)
{
    const float a = glm::dot(d, d);
    const glm::vec2 toCentre = c - o;
    // Coefficients of a*t^2 + b*t + cc = 0. For origin (0,0), direction (1,0), centre (5,0) and
    // radius 2 they are 1, -10 and 21, giving roots 7 and 3, so the result is 3.
    const float b = -2.0f * glm::dot(d, toCentre);
    const float cc = glm::dot(toCentre, toCentre) - r * r;
    const float disc = b * b - 4.0f * a * cc;
    if (!(disc > 0.0f) || a == 0.0f)
        return Miss;
    const float root = std::sqrt(disc);
    const float t1 = (-b + root) / (2.0f * a);
    const float t2 = (-b - root) / (2.0f * a);
    float t;
    if (t1 > 0.0f && t2 > 0.0f)
        t = std::fmin(t1, t2);
    else if (t1 < 0.0f || t2 < 0.0f)
        t = std::fmax(t1, t2);
    else
        t = Miss;
    if (!std::isfinite(t))
        return Miss;
    if (hitPoint)
        *hitPoint = o + t * d;
    return t;
}
