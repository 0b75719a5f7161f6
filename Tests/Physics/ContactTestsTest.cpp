// The exact shape tests behind the collision pass: who touches, along which normal and
// how deep.
#include "Engine/Physics/ContactTests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // One table row's expected outcome. The normal and penetration are read only when hit is true,
    // so rows for a miss can leave them as {} and 0.
    struct PairCase
    {
        const char* what;
        bool hit;
        glm::vec2 normal;
        float penetration;
    };

    // Takes the contact by reference on purpose: callers run the shape test inside the argument
    // list of this same call, and a copy could be made before that test had filled the contact in.
    void ExpectContact(const PairCase& c, bool hit, const Contact& contact)
    {
        // A failed ASSERT returns from this helper only, so the caller's loop still goes on to its
        // remaining rows.
        ASSERT_EQ(hit, c.hit) << c.what;
        if (!c.hit)
            return;
        EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-5f) << c.what;
        EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-5f) << c.what;
        EXPECT_NEAR(contact.penetration, c.penetration, 1e-5f) << c.what;
    }
}

TEST(BoxVsBoxTest, TouchingOverlappingApartAndTheAxisOfLeastOverlap)
{
    struct Case
    {
        PairCase expect;
        glm::vec2 a, sizeA, b, sizeB;
    };
    // Overlap on an axis is the sum of the half sizes minus the distance of the centres, and the
    // smaller overlap gives the normal, which points from A to B. For "shallow on x, B right" that
    // is 1 + 1 - 1.75 = 0.25 on x against 2 - 0.5 = 1.5 on y, so x wins. With one common centre
    // the sign has nothing to follow and is expected to be positive.
    const Case cases[] = {
        {{"edges just touch", true, {1, 0}, 0.0f}, {0, 0}, {2, 2}, {2, 0}, {2, 2}},
        {{"apart on x", false, {}, 0}, {0, 0}, {2, 2}, {2.01f, 0}, {2, 2}},
        {{"apart on y only", false, {}, 0}, {0, 0}, {2, 2}, {0.5f, 2.5f}, {2, 2}},
        {{"shallow on x, B right", true, {1, 0}, 0.25f}, {0, 0}, {2, 2}, {1.75f, 0.5f}, {2, 2}},
        {{"shallow on x, B left", true, {-1, 0}, 0.25f}, {0, 0}, {2, 2}, {-1.75f, 0.5f}, {2, 2}},
        {{"shallow on y, B below", true, {0, -1}, 0.5f}, {0, 0}, {4, 2}, {0.5f, -1.5f}, {2, 2}},
        {{"equal overlap takes y", true, {0, 1}, 0.5f}, {0, 0}, {2, 2}, {1.5f, 1.5f}, {2, 2}},
        {{"same centre, wide pair: y", true, {0, 1}, 1.0f}, {3, 3}, {4, 2}, {3, 3}, {4, 0}},
        {{"same centre, tall pair: x", true, {1, 0}, 1.0f}, {3, 3}, {2, 4}, {3, 3}, {0, 4}},
    };
    for (const Case& c : cases)
    {
        Contact contact;
        ExpectContact(c.expect, TestBoxBox(c.a, c.sizeA, c.b, c.sizeB, contact), contact);
    }
}

TEST(CircleVsCircleTest, TouchingOverlappingApartAndOneCentre)
{
    struct Case
    {
        PairCase expect;
        glm::vec2 c1;
        float r1;
        glm::vec2 c2;
        float r2;
    };
    // For the diagonal row the centres differ by (3, 4), which is 5 long. The radii add up to 6,
    // so the depth is 1 and the normal is (3, 4) / 5.
    const Case cases[] = {
        {{"touching", true, {1, 0}, 0.0f}, {0, 0}, 1, {3, 0}, 2},
        {{"apart", false, {}, 0}, {0, 0}, 1, {3.01f, 0}, 2},
        {{"overlap on a diagonal", true, {0.6f, 0.8f}, 1.0f}, {1, 1}, 2, {4, 5}, 4},
        // One centre has no direction: a fixed, finite normal.
        {{"same centre", true, {0, 1}, 3.0f}, {2, 2}, 1, {2, 2}, 2},
    };
    for (const Case& c : cases)
    {
        Contact contact;
        ExpectContact(c.expect, TestCircleCircle(c.c1, c.r1, c.c2, c.r2, contact), contact);
        // Runs for the "apart" row too, so the contact point has to be finite even after a miss.
        EXPECT_TRUE(std::isfinite(contact.point.x) && std::isfinite(contact.point.y)) << c.expect.what;
    }
}

TEST(BoxVsCircleTest, OutsideNearestPointCentreInsideAndCentreOnTheEdge)
{
    struct Case
    {
        PairCase expect;
        glm::vec2 box;
        float width, height;
        glm::vec2 circle;
        float radius;
    };
    // With the centre outside, the depth is the radius minus the distance to the nearest box
    // point. Near the corner (1, 1), the centre (1.3, 1.4) is 0.5 away, which leaves 0.5; from
    // (1.8, 1.8) the distance is about 1.13, beyond the radius of 1. With the centre inside, the
    // nearer side counts: in the flat box, y has 1 - 0.5 = 0.5 left and x has 5 - 3 = 2, so the
    // depth is 0.5 + 1 along y.
    const Case cases[] = {
        {{"touching the top", true, {0, 1}, 0.0f}, {0, 0}, 2, 2, {0, 2}, 1},
        {{"apart", false, {}, 0}, {0, 0}, 2, 2, {0, 2.01f}, 1},
        {{"overlapping the right side", true, {1, 0}, 0.5f}, {0, 0}, 2, 2, {1.5f, 0.5f}, 1},
        {{"near a corner", true, {0.6f, 0.8f}, 0.5f}, {0, 0}, 2, 2, {1.3f, 1.4f}, 1},
        {{"corner out of reach", false, {}, 0}, {0, 0}, 2, 2, {1.8f, 1.8f}, 1},
        // Centre inside a wide, flat box: pushed out along y by the overlap plus the radius.
        {{"centre inside, flat box", true, {0, 1}, 1.5f}, {0, 0}, 10, 2, {3, 0.5f}, 1},
        {{"centre inside, below middle", true, {0, -1}, 0.75f}, {0, 0}, 10, 2, {-3, -0.75f}, 0.5f},
        {{"centre inside a tall box", true, {-1, 0}, 1.5f}, {0, 0}, 2, 10, {-0.5f, 2}, 1},
        // Exactly on the edge: no direction, so nothing will move.
        {{"centre on the edge", true, {0, 0}, 0.0f}, {0, 0}, 2, 2, {1, 0.3f}, 1},
    };
    for (const Case& c : cases)
    {
        Contact contact;
        ExpectContact(c.expect, TestBoxCircle(c.box, c.width, c.height, c.circle, c.radius, contact), contact);
    }
}

TEST(PointVsBoxTest, EdgesAreInsideAndThePenetrationFollowsTheNormalsAxis)
{
    struct Case
    {
        const char* what;
        glm::vec2 point;
        glm::vec2 normal;
        bool hit;
        float penetration;
    };
    // Box centred at (0, 0), 4 wide, 2 high; the pair test left penetration 9.
    const Case cases[] = {
        {"outside", {2.1f, 0}, {1, 0}, false, 9},
        {"on the right edge", {2, 0}, {1, 0}, true, 0},
        {"inside, x normal", {1.5f, 0.2f}, {-1, 0}, true, 0.5f},
        {"inside, y normal", {1.5f, 0.2f}, {0, 1}, true, 0.8f},
        {"inside, slanted normal keeps the pair's depth", {0, 0}, {0.6f, 0.8f}, true, 9},
    };
    for (const Case& c : cases)
    {
        Contact contact;
        // Normal and penetration are inputs here. The 9 matches no depth this box can give, so
        // finding it afterwards proves that the test left the value alone.
        contact.normal = c.normal;
        contact.penetration = 9;
        EXPECT_EQ(TestPointBox(c.point, {0, 0}, 4, 2, contact), c.hit) << c.what;
        EXPECT_NEAR(contact.penetration, c.penetration, 1e-5f) << c.what;
    }
}
