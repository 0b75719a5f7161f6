#pragma once
#include <glm/glm.hpp>

namespace Engine::physics
{
    class Collider;
}

// One touching pair as the shape tests describe it. The pass reuses one record.
struct Contact
{
    // Filled by the tests; nothing reads it.
    glm::vec2 point{0.0f};
    // Unit vector from the first collider towards the second.
    glm::vec2 normal{0.0f};
    // Overlap depth along the normal, in world units.
    float penetration = 0.0f;
};

// Shape tests on plain values. Touching counts as a hit everywhere.
bool TestCircleCircle(glm::vec2 c1, float r1, glm::vec2 c2, float r2, Contact& contact);
bool TestBoxBox(glm::vec2 centreA, glm::vec2 sizeA, glm::vec2 centreB, glm::vec2 sizeB, Contact& contact);
bool TestBoxCircle(glm::vec2 boxCentre, float width, float height, glm::vec2 circleCentre, float radius,
                   Contact& contact);
bool BoxOverlapsCircle(glm::vec2 boxCentre, float width, float height, glm::vec2 circleCentre, float radius);
// Edges count as inside. Sets the penetration for an axis-aligned normal and keeps the
// pair test's penetration otherwise.
bool TestPointBox(glm::vec2 point, glm::vec2 boxCentre, float width, float height, Contact& contact);

// The narrow-phase entries: (first, second, contact) -> touching. The normal points
// from the first collider towards the second.
using NarrowPhaseTest = bool (*)(const Engine::physics::Collider& first, const Engine::physics::Collider& second,
                                 Contact& contact);
bool BoxVsBox(const Engine::physics::Collider& first, const Engine::physics::Collider& second, Contact& contact);
bool CircleVsCircle(const Engine::physics::Collider& first, const Engine::physics::Collider& second,
                    Contact& contact);
// Either order; the box is whichever has the box shape.
bool BoxVsCircle(const Engine::physics::Collider& first, const Engine::physics::Collider& second, Contact& contact);

// A soft-body point against a collider; the normal is left as the pair test set it.
using PointTest = bool (*)(glm::vec2 point, const Engine::physics::Collider& collider, Contact& contact);
bool PointVsCircle(glm::vec2 point, const Engine::physics::Collider& collider, Contact& contact);
bool PointVsBox(glm::vec2 point, const Engine::physics::Collider& collider, Contact& contact);
