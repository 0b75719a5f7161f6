/*
 * Decides whether two shapes touch and, if they do, describes the contact by normal, depth and
 * point. The tests on plain values hold the geometry; the functions that take colliders read
 * centre, size or radius and hand them on. A miss returns before anything is written, so the
 * record keeps its former contents. The point tests leave the normal already in the record alone
 * and at most renew the depth.
 */
#include "Engine/Physics/ContactTests.h"

#include "Engine/Physics/Colliders/BoxCollider.h"
#include "Engine/Physics/Colliders/CircleCollider.h"

#include <algorithm>
#include <cmath>

using Engine::physics::BoxCollider;
using Engine::physics::CircleCollider;
using Engine::physics::Collider;

namespace
{
    // Two circles on one centre have no direction between them: push straight up.
    const glm::vec2 CoincidentNormal{0.0f, 1.0f};

    // The cast is unchecked: the caller must already know from the shape that this is a box.
    glm::vec2 SizeOf(const Collider& c)
    {
        const auto& box = static_cast<const BoxCollider&>(c);
        return glm::vec2(box.Size.x, box.Size.y);
    }

    float RadiusOf(const Collider& c)
    {
        return static_cast<const CircleCollider&>(c).Radius;
    }

    // The box point nearest p.
    glm::vec2 Clamp(glm::vec2 p, glm::vec2 centre, float hx, float hy)
    {
        // std::clamp needs low <= high, so the half sizes must not be negative.
        return glm::vec2(std::clamp(p.x, centre.x - hx, centre.x + hx), std::clamp(p.y, centre.y - hy, centre.y + hy));
    }

    // The axis of least overlap; ties take y.
    glm::vec2 LeastOverlapAxis(float ox, float oy)
    {
        // The axis has no sign yet; callers flip it to point at the second shape.
        return oy > ox ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
    }
}

bool TestCircleCircle(glm::vec2 c1, float r1, glm::vec2 c2, float r2, Contact& contact)
{
    const glm::vec2 d = c2 - c1;
    const float reach = r1 + r2;
    const float distanceSquared = glm::dot(d, d);
    if (distanceSquared > reach * reach)
        return false;
    // Centres (0, 0) and (3, 0) with both radii 2 give reach 4 and distance 3: normal (1, 0),
    // penetration 1, point (2, 0).
    const float distance = std::sqrt(distanceSquared);
    contact.normal = distance > 0.0f ? d / distance : CoincidentNormal;
    contact.penetration = reach - distance;
    contact.point = c1 + r1 * contact.normal;
    return true;
}

bool TestBoxBox(glm::vec2 cA, glm::vec2 sizeA, glm::vec2 cB, glm::vec2 sizeB, Contact& contact)
{
    const float hx = (sizeA.x + sizeB.x) / 2.0f;
    const float hy = (sizeA.y + sizeB.y) / 2.0f;
    // The comparison is strict, so boxes that only share an edge pass with penetration 0.
    if (hx < std::fabs(cA.x - cB.x) || hy < std::fabs(cA.y - cB.y))
        return false;
    const glm::vec2 d = cB - cA;
    // Two boxes of size (2, 2) at (0, 0) and (1.5, 0.5) give ox 0.5 and oy 1.5: penetration 0.5,
    // normal (1, 0), point (0.75, 0.25).
    const float ox = hx - std::fabs(d.x);
    const float oy = hy - std::fabs(d.y);
    contact.penetration = std::min(ox, oy);
    contact.normal = LeastOverlapAxis(ox, oy);
    // Turns the axis from A towards B; with no offset along it the positive direction stays.
    if (glm::dot(d, contact.normal) < 0.0f)
        contact.normal = -contact.normal;

    // The centre of the overlap rectangle.
    const float left = std::max(cA.x - sizeA.x / 2, cB.x - sizeB.x / 2);
    const float right = std::min(cA.x + sizeA.x / 2, cB.x + sizeB.x / 2);
    const float bottom = std::max(cA.y - sizeA.y / 2, cB.y - sizeB.y / 2);
    const float top = std::min(cA.y + sizeA.y / 2, cB.y + sizeB.y / 2);
    contact.point = glm::vec2((left + right) / 2.0f, (bottom + top) / 2.0f);
    return true;
}

bool BoxOverlapsCircle(glm::vec2 cB, float width, float height, glm::vec2 cC, float r)
{
    const glm::vec2 q = Clamp(cC, cB, width / 2.0f, height / 2.0f);
    const glm::vec2 d = q - cC;
    return glm::dot(d, d) <= r * r;
}

bool TestBoxCircle(glm::vec2 cB, float width, float height, glm::vec2 cC, float r, Contact& contact)
{
    const float hx = width / 2.0f, hy = height / 2.0f;
    if (!BoxOverlapsCircle(cB, width, height, cC, r))
        return false;

    // An inside centre clamps to itself, which leaves no direction from the nearest point, so it
    // needs the box-style axis choice.
    const bool inside = cB.x - hx < cC.x && cC.x < cB.x + hx && cB.y - hy < cC.y && cC.y < cB.y + hy;
    if (inside)
    {
        const float ox = hx - std::fabs(cC.x - cB.x);
        const float oy = hy - std::fabs(cC.y - cB.y);
        // The circle has to clear the face by its whole radius. For a 4 by 2 box at the origin,
        // centre (1.5, 0) and r 0.5, ox is 0.5 and oy 1: penetration 1 takes the centre to x =
        // 2.5.
        contact.penetration = std::min(ox, oy) + r;
        contact.normal = LeastOverlapAxis(ox, oy);
        if (glm::dot(cC - cB, contact.normal) < 0.0f)
            contact.normal = -contact.normal;
        contact.point = cC;
        return true;
    }

    // A centre exactly on the edge has no direction: the normal is (0, 0) and nothing moves.
    const glm::vec2 q = Clamp(cC, cB, hx, hy);
    float length = glm::length(cC - q);
    if (length == 0.0f)
        length = 1.0f;
    contact.normal = (cC - q) / length;
    contact.penetration = r - length;
    contact.point = q;
    return true;
}

bool TestPointBox(glm::vec2 p, glm::vec2 c, float width, float height, Contact& contact)
{
    const float hx = width / 2.0f, hy = height / 2.0f;
    if (p.x < c.x - hx || p.x > c.x + hx || p.y < c.y - hy || p.y > c.y + hy)
        return false;
    // The normal is an input here, so the caller must have set it before.
    const glm::vec2 n = contact.normal;
    // Only the size of s counts, so either direction of the normal works. Width 4, a point 1.5
    // right of the centre and normal (1, 0) give s = -1.5 and penetration 0.5.
    const float s = glm::dot(c - p, n);
    // Exact comparison works for normals from LeastOverlapAxis: they are made of exact ones and
    // zeros, and a negated zero still equals zero.
    if (n.y == 0.0f && (n.x == 1.0f || n.x == -1.0f))
        contact.penetration = hx - std::fabs(s);
    else if (n.x == 0.0f && (n.y == 1.0f || n.y == -1.0f))
        contact.penetration = hy - std::fabs(s);
    return true;
}

bool BoxVsBox(const Collider& first, const Collider& second, Contact& contact)
{
    return TestBoxBox(first.Centre(), SizeOf(first), second.Centre(), SizeOf(second), contact);
}

bool CircleVsCircle(const Collider& first, const Collider& second, Contact& contact)
{
    return TestCircleCircle(first.Centre(), RadiusOf(first), second.Centre(), RadiusOf(second), contact);
}

// Exactly one of the pair must be a box, since the other is cast to a circle unchecked.
bool BoxVsCircle(const Collider& first, const Collider& second, Contact& contact)
{
    const bool boxFirst = first.shape == Engine::physics::BoxShape;
    const Collider& box = boxFirst ? first : second;
    const Collider& circle = boxFirst ? second : first;
    const glm::vec2 size = SizeOf(box);
    if (!TestBoxCircle(box.Centre(), size.x, size.y, circle.Centre(), RadiusOf(circle), contact))
        return false;
    // TestBoxCircle points from box to circle, so a circle in first place needs the opposite
    // direction.
    if (!boxFirst)
        contact.normal = -contact.normal;
    return true;
}

bool PointVsCircle(glm::vec2 p, const Collider& collider, Contact& contact)
{
    const float radius = RadiusOf(collider);
    const glm::vec2 d = p - collider.Centre();
    const float distanceSquared = glm::dot(d, d);
    if (distanceSquared > radius * radius)
        return false;
    contact.penetration = radius - std::sqrt(distanceSquared);
    return true;
}

bool PointVsBox(glm::vec2 p, const Collider& collider, Contact& contact)
{
    const glm::vec2 size = SizeOf(collider);
    return TestPointBox(p, collider.Centre(), size.x, size.y, contact);
}
