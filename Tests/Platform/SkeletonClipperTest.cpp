/*
 * Checks cutting triangles to a clipping polygon. Clipping is started with a slot and its clipping
 * attachment, triangles are then passed through the clipper, and it ends when the attachment's end
 * slot is reached. Each call to clipTriangles leaves its result in the clipper's own vertex, UV
 * and index lists, replacing the previous one, and returns whether anything is left to draw. The
 * tests use a 10 x 10 square, which makes the expected areas easy to work out.
 */
#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

#include <cmath>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // A 10 x 10 clipping square from (0, 0), on a bone that may mirror it.
    std::string clipSkeleton(float scaleX)
    {
        return R"({ "skelData": 1, "bones": [ { "name": "root", "scaleX": )" + std::to_string(scaleX) + R"( } ],
            "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                       { "name": "inside", "bone": "root" }, { "name": "after", "bone": "root" } ],
            "skins": { "default": { "mask": { "mask": { "type": "clipping", "end": "inside",
                                                         "vertices": [0, 0, 10, 0, 10, 10, 0, 10] } } } } })";
    }

    // Sums half the cross product of two edges of each triangle. The absolute value makes the
    // winding irrelevant, but overlapping triangles would count twice.
    float area(const std::vector<float>& xy, const std::vector<uint16_t>& triangles)
    {
        float sum = 0;
        // Adding to t, instead of subtracting from the unsigned size, keeps the test right for an
        // empty list.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const float* a = &xy[2 * triangles[t]];
            const float* b = &xy[2 * triangles[t + 1]];
            const float* c = &xy[2 * triangles[t + 2]];
            sum += 0.5f * std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
        }
        return sum;
    }

    // Holds one clipper and the skeleton with the square. Loading is left to start() and not to
    // SetUp, because each test picks the scale of the bone.
    struct ClipSquare : testing::Test
    {
        void start(float scaleX = 1)
        {
            l = load(hooks, clipSkeleton(scaleX));
            ASSERT_NE(l.skeleton, nullptr) << l.error;
            const skel::Slot& mask = *l.skeleton->findSlot("mask");
            clipper.clipStart(mask, *mask.attachment->asClipping());
            ASSERT_TRUE(clipper.isClipping());
        }

        FakeHooks hooks;
        SkeletonTest::Loaded l;
        skel::Clipper clipper;
    };

    const uint16_t OneTriangle[3] = {0, 1, 2};
}

TEST_F(ClipSquare, TriangleInsidePassesUnchangedAndOneOutsideIsDropped)
{
    start();
    const float inside[6] = {1, 1, 5, 1, 1, 5};
    const float uvs[6] = {0, 0, 1, 0, 0, 1};
    // The 2 is the number of floats from one vertex to the next, and the 3 is the number of
    // indices.
    EXPECT_TRUE(clipper.clipTriangles(inside, uvs, 2, OneTriangle, 3));
    EXPECT_EQ(clipper.clippedVertices, (std::vector<float>(inside, inside + 6)));
    EXPECT_EQ(clipper.clippedUVs, (std::vector<float>(uvs, uvs + 6)));
    EXPECT_EQ(clipper.clippedTriangles, (std::vector<uint16_t>{0, 1, 2}));

    const float outside[6] = {20, 20, 30, 20, 20, 30};
    EXPECT_FALSE(clipper.clipTriangles(outside, uvs, 2, OneTriangle, 3));
    // The lists held the first triangle until this call, so empty lists show that old output is
    // dropped even when nothing is left.
    EXPECT_TRUE(clipper.clippedVertices.empty());
    EXPECT_TRUE(clipper.clippedTriangles.empty());
}

TEST_F(ClipSquare, PartlyInsideTriangleKeepsTheIntersectionWithInterpolatedUVs)
{
    start();
    // Right triangle (0,0) (20,0) (0,20): inside the square lies a 10 x 10 square, area 100.
    // u follows x / 20 and v follows y / 20, interleaved with the positions (stride 4).
    const float interleaved[12] = {0, 0, 0, 0, 20, 0, 1, 0, 0, 20, 0, 1};
    ASSERT_TRUE(clipper.clipTriangles(interleaved, interleaved + 2, 4, OneTriangle, 3));
    // The long side x + y = 20 just touches the square's corner (10, 10), so the whole square is
    // kept. Comparing the area leaves the clipper free in how it splits the shape into triangles.
    EXPECT_NEAR(area(clipper.clippedVertices, clipper.clippedTriangles), 100, 1e-3f);
    ASSERT_EQ(clipper.clippedVertices.size(), clipper.clippedUVs.size());
    for (size_t i = 0; i < clipper.clippedVertices.size(); i += 2)
    {
        const float x = clipper.clippedVertices[i], y = clipper.clippedVertices[i + 1];
        EXPECT_GE(x, -1e-4f);
        EXPECT_LE(x, 10 + 1e-4f);
        EXPECT_LE(y, 10 + 1e-4f);
        // New vertices on the cut edges need UVs of their own. The UVs are linear in the position,
        // so the same formula has to hold at each vertex, old or new.
        EXPECT_NEAR(clipper.clippedUVs[i], x / 20, 1e-5f);
        EXPECT_NEAR(clipper.clippedUVs[i + 1], y / 20, 1e-5f);
    }
}

// Mirroring the bone reverses the winding of the square, and the clipper has to put it right, or
// inside and outside would be swapped.
TEST_F(ClipSquare, MirroredPolygonIsTurnedBackAndStillClips)
{
    start(-1);  // the square now spans x -10..0 and runs clockwise
    // The long side runs from (-15, 5) to (-5, 15) and passes through (-10, 10), the corner of the
    // clipping square, so it takes nothing off the 5 x 5 part.
    const float triangle[6] = {-5, 5, -15, 5, -5, 15};
    const float uvs[6] = {};
    ASSERT_TRUE(clipper.clipTriangles(triangle, uvs, 2, OneTriangle, 3));
    // Its legs run 10 from (-5, 5); inside x >= -10 and y <= 10 lies the 5 x 5 square of the corner.
    EXPECT_NEAR(area(clipper.clippedVertices, clipper.clippedTriangles), 25, 1e-3f);
}

TEST_F(ClipSquare, ClippingEndsAtItsEndSlotAndANestedStartIsIgnored)
{
    start();
    const skel::Slot& mask = *l.skeleton->findSlot("mask");
    const skel::Slot& inside = *l.skeleton->findSlot("inside");
    const skel::Slot& after = *l.skeleton->findSlot("after");

    skel::ClippingAttachment other("other");
    other.vertices = {100, 100, 200, 100, 100, 200};
    clipper.clipStart(mask, other);  // already clipping: the square stays
    // Element 2 is the x of the second point: 10 for the square, while each x in the other polygon
    // is at least 100.
    EXPECT_EQ(clipper.getPolygon()[2], 10);

    // The slot that started the clipping is not its end slot, so clipping goes on until "inside"
    // has been passed.
    clipper.clipEndWithSlot(mask);
    EXPECT_TRUE(clipper.isClipping());
    clipper.clipEndWithSlot(inside);
    EXPECT_FALSE(clipper.isClipping());
    clipper.clipEndWithSlot(after);

    // Not clipping: triangles pass through whole.
    const float outside[6] = {20, 20, 30, 20, 20, 30};
    const float uvs[6] = {};
    // The same triangle is dropped while the square clips; here it keeps its three vertices, six
    // floats.
    EXPECT_TRUE(clipper.clipTriangles(outside, uvs, 2, OneTriangle, 3));
    EXPECT_EQ(clipper.clippedVertices.size(), 6u);
}
