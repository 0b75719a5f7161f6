// Ray casts for enemy sight: parameters in lengths of the direction, -1 for a miss.
#include "Engine/Physics/RayCasts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // A marker that no expected hit point equals. Each row starts from it, so finding it
    // afterwards proves that the cast wrote nothing.
    const glm::vec2 Untouched{-77.0f, -77.0f};
    constexpr float QuarterTurn = 1.5707964f;
    constexpr float EighthTurn = 0.7853982f;
}

TEST(RayVsBoxTest, NearestEdgeInFrontRotatedBoxesAndRaysFromInside)
{
    struct Case
    {
        const char* what;
        glm::vec2 origin, direction;
        OrientedBox box;
        float t;
        glm::vec2 hit; // Untouched: the hit point must stay as it was
    };
    const float diagonalHalf = std::sqrt(2.0f);
    // The parameter counts direction lengths, not world units: the near edge at x = 9 with a
    // direction 5 long gives 9 / 5 = 1.8. The quarter turn swaps the sides of the 4 by 2 box, so
    // its half extent on x falls from 2 to 1 and the ray leaves at x = 11 instead of 12.
    const Case cases[] = {
        {"box ahead", {0, 0}, {5, 0}, {{10, 0}, {2, 2}, 0}, 1.8f, {9, 0}},
        {"box behind", {0, 0}, {5, 0}, {{-10, 0}, {2, 2}, 0}, -1, Untouched},
        {"passing above", {0, 3}, {1, 0}, {{10, 0}, {2, 2}, 0}, -1, Untouched},
        {"through a corner", {0, 0}, {9, 1}, {{10, 0}, {2, 2}, 0}, 1, {9, 1}},
        {"from inside: the exit edge", {10, 0}, {1, 0}, {{10, 0}, {4, 2}, 0}, 2, {12, 0}},
        {"from inside, rotated a quarter turn", {10, 0}, {1, 0}, {{10, 0}, {4, 2}, QuarterTurn}, 1, {11, 0}},
        // A 2 x 2 box turned by 45 degrees: its upper-left edge runs from (10 - sqrt 2, 0)
        // to (10, sqrt 2), so at height 0.5 it stands at x = 10 - sqrt 2 + 0.5.
        {"rotated 45 degrees", {0, 0.5f}, {1, 0}, {{10, 0}, {2, 2}, EighthTurn}, 10.5f - diagonalHalf,
         {10.5f - diagonalHalf, 0.5f}},
        {"zero-size box", {0, 0}, {1, 0}, {{10, 0}, {0, 0}, 0}, -1, Untouched},
        {"zero direction", {0, 0}, {0, 0}, {{10, 0}, {2, 2}, 0}, -1, Untouched},
    };
    for (const Case& c : cases)
    {
        glm::vec2 hit = Untouched;
        const float t = RayVsBox(c.origin, c.direction, c.box, hit);
        EXPECT_NEAR(t, c.t, 1e-4f) << c.what;
        // Rows for a miss expect Untouched, so these two checks also prove that the hit point was
        // not written.
        EXPECT_NEAR(hit.x, c.hit.x, 1e-4f) << c.what;
        EXPECT_NEAR(hit.y, c.hit.y, 1e-4f) << c.what;
    }
}

TEST(RayVsSegmentTest, CrossingsBeyondTheEndsAreNeverPositiveAndParallelRaysMiss)
{
    struct Case
    {
        const char* what;
        glm::vec2 origin, direction;
        RaySegment segment;
        float t;
        bool written;
    };
    // A miss is not always -1. With y = 3 the ray meets the segment's line at t = 2 but past its
    // end, and the result is -2; looking away from x = 4 gives -4. Callers must therefore test for
    // t > 0 rather than compare with -1. The end points themselves count as part of the segment.
    const Case cases[] = {
        {"crossing the middle", {0, 0}, {2, 0}, {{4, -1}, {4, 1}}, 2, true},
        {"crossing an end", {0, 1}, {2, 0}, {{4, -1}, {4, 1}}, 2, true},
        {"beyond the end: minus the parameter", {0, 3}, {2, 0}, {{4, -1}, {4, 1}}, -2, false},
        {"behind the origin", {0, 0}, {-1, 0}, {{4, -1}, {4, 1}}, -4, false},
        {"parallel", {0, 0}, {1, 0}, {{0, 1}, {5, 1}}, -1, false},
        {"collinear", {0, 0}, {1, 0}, {{2, 0}, {5, 0}}, -1, false},
        {"zero direction", {0, 0}, {0, 0}, {{4, -1}, {4, 1}}, -1, false},
        {"zero-length segment", {0, 0}, {1, 0}, {{4, 0}, {4, 0}}, -1, false},
    };
    for (const Case& c : cases)
    {
        glm::vec2 hit = Untouched;
        const float t = RayVsSegment(c.origin, c.direction, c.segment, hit);
        // The parallel and zero-length rows are those where a plain division by the determinant
        // would give infinity or NaN.
        ASSERT_TRUE(std::isfinite(t)) << c.what;
        EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
        EXPECT_EQ(hit != Untouched, c.written) << c.what;
    }
}

TEST(RayVsCircleTest, EntryExitBehindTangentAndDegenerate)
{
    struct Case
    {
        const char* what;
        glm::vec2 origin, direction, centre;
        float radius;
        float t;
        bool written;
    };
    // Ahead, the entry lies at x = 10 - 2 = 8, and a direction 2 long makes that t = 4. A circle
    // wholly behind gives the negative root nearer the origin, -8 rather than -12, and the point
    // is still written. So a written point does not mean a hit; only the sign of t tells. A
    // tangent ray counts as a miss.
    const Case cases[] = {
        {"ahead: the entry", {0, 0}, {2, 0}, {10, 0}, 2, 4, true},
        {"from inside: the exit", {10, 0}, {1, 0}, {10, 0}, 2, 2, true},
        {"wholly behind: negative", {0, 0}, {1, 0}, {-10, 0}, 2, -8, true},
        {"tangent", {0, 2}, {1, 0}, {10, 0}, 2, -1, false},
        {"passing by", {0, 3}, {1, 0}, {10, 0}, 2, -1, false},
        {"zero direction", {0, 0}, {0, 0}, {10, 0}, 2, -1, false},
        // A root exactly at the origin is a miss, but the point of t = -1 is still given.
        {"origin on the circle, looking in", {8, 0}, {1, 0}, {10, 0}, 2, -1, true},
    };
    for (const Case& c : cases)
    {
        glm::vec2 hit = Untouched;
        const float t = RayVsCircle(c.origin, c.direction, c.centre, c.radius, &hit);
        ASSERT_TRUE(std::isfinite(t)) << c.what;
        EXPECT_NEAR(t, c.t, 1e-4f) << c.what;
        if (c.written)
        {
            // Rebuilds the point from the expected t, which holds for negative values too: for the
            // last row, (8, 0) - (1, 0) = (7, 0).
            EXPECT_NEAR(hit.x, c.origin.x + c.t * c.direction.x, 1e-4f) << c.what;
            EXPECT_NEAR(hit.y, c.origin.y + c.t * c.direction.y, 1e-4f) << c.what;
        }
        else
            EXPECT_EQ(hit, Untouched) << c.what;
    }
    // The hit pointer is optional, and leaving it out must not change the parameter: 10 - 2 = 8.
    EXPECT_NEAR(RayVsCircle({0, 0}, {1, 0}, {10, 0}, 2), 8, 1e-4f) << "without a hit point";
}
