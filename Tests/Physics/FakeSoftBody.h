/*
 * Lets tests hand a soft body to the physics code: SetPoints loads the positions, and the
 * overrides then work by index on three parallel vectors.
 */
#pragma once
// Soft-body points as plain data, with a count of constraint passes per point.
#include "Engine/Core/Component.h"
#include "Engine/Physics/ISoftBody.h"

#include <glm/glm.hpp>

#include <vector>

struct FakeSoftBody : Engine::Component, Engine::physics::ISoftBody
{
    int SoftPointCount() const override { return static_cast<int>(points.size()); }
    // Returns a reference, so the caller moves the stored point itself.
    glm::vec2& SoftPointPosition(int i) override { return points[i]; }
    float SoftPointMass(int) const override { return 1.0f; }
    void PinSoftPoint(int i) override { pinned[i] = true; }
    void SatisfySoftPointConstraints(int i) override { ++satisfied[i]; }

    // Resizes all three vectors together and clears earlier pins and counts. The overrides index
    // without a range check, so call this first.
    void SetPoints(std::vector<glm::vec2> at)
    {
        points = std::move(at);
        pinned.assign(points.size(), false);
        satisfied.assign(points.size(), 0);
    }
    std::vector<glm::vec2> points;
    std::vector<bool> pinned;
    std::vector<int> satisfied;
};
