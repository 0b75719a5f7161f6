// The debug renderer's geometry and colour rule, without a window.
#include "GraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::DebugRenderer;

namespace
{
    // Reads the position of one stored line vertex. The index is not checked, so tests assert the
    // vertex count first.
    glm::vec2 At(const DebugRenderer& debug, size_t i)
    {
        const Vertex& v = debug.lines->vertices[i];
        return {v.x, v.y};
    }

    void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    }
}

// DrawRect takes the centre and the full size: (1, 2) with size (4, 2) covers x from -1 to 3 and y
// from 1 to 3. Each edge stores both its ends, so every corner appears twice and four edges make 8
// vertices.
TEST(DebugGeometry, RectangleIsFourEdgesClockwiseFromTheTopLeft)
{
    DebugRenderer debug;
    debug.DrawRect({1.0f, 2.0f}, {4.0f, 2.0f}, {1, 0, 0, 1});
    ASSERT_EQ(debug.lines->vertices.size(), 8u);
    EXPECT_EQ(debug.lineVertexCount, 8);
    const glm::vec2 expected[] = {{-1, 3}, {3, 3}, {3, 3}, {3, 1}, {3, 1}, {-1, 1}, {-1, 1}, {-1, 3}};
    for (size_t i = 0; i < 8; ++i)
        ExpectNear(At(debug, i), expected[i], "vertex " + std::to_string(i));
    for (const Vertex& v : debug.lines->vertices)
    {
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.u, 0.0f);
        EXPECT_EQ(v.v, 1.0f);
    }
}

// An arc is 24 segments whatever its angle, so 48 vertices. An end before the start gains a full
// turn: 4 to 1 becomes 4 to about 7.28, in steps of about 0.137. Equal angles are not extended and
// collapse to one point.
TEST(DebugGeometry, ArcTable)
{
    const float twoPi = 6.2831855f;
    struct Case
    {
        const char* what;
        float start, end;
        float coveredStart, coveredEnd;
    };
    const Case cases[] = {
        {"full circle", 0.0f, twoPi, 0.0f, twoPi},
        {"quarter", 0.0f, 1.5707964f, 0.0f, 1.5707964f},
        {"ending before it starts goes on round", 4.0f, 1.0f, 4.0f, 1.0f + twoPi},
        {"equal angles: zero-length segments", 2.0f, 2.0f, 2.0f, 2.0f},
    };
    const glm::vec2 centre(3.0f, -1.0f);
    const float radius = 2.0f;
    for (const Case& c : cases)
    {
        DebugRenderer debug;
        debug.DrawArc(centre, radius, c.start, c.end, {0, 1, 0, 1});
        ASSERT_EQ(debug.lines->vertices.size(), 48u) << c.what;
        const float step = (c.coveredEnd - c.coveredStart) / 24;
        for (int k = 0; k < 24; ++k)
        {
            const float a0 = c.coveredStart + k * step, a1 = a0 + step;
            ExpectNear(At(debug, 2 * k), centre + radius * glm::vec2(std::cos(a0), std::sin(a0)), c.what);
            ExpectNear(At(debug, 2 * k + 1), centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), c.what);
            if (k > 0)
                ExpectNear(At(debug, 2 * k), At(debug, 2 * k - 1), std::string(c.what) + ": segments join");
        }
    }
    DebugRenderer circle;
    circle.DrawArc(centre, radius, 0.0f, twoPi, {0, 1, 0, 1});
    ExpectNear(At(circle, 47), At(circle, 0), "a full circle closes");
}

// The colour belongs to the renderer, not to a line, so the blue arc also recolours the red
// rectangle drawn before it. DrawLine takes no colour and leaves it alone, and Clear resets the
// vertices and both counters but not the colour.
TEST(DebugGeometry, EveryLineTakesTheColourOfTheLatestRectOrArcAcrossFrames)
{
    DebugRenderer debug;
    const ColorRGBA red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    debug.DrawRect({0, 0}, {1, 1}, red);
    debug.DrawLine({0, 0}, {5, 5});
    EXPECT_EQ(debug.debugColor.r, 1.0f);
    debug.DrawArc({0, 0}, 1.0f, 0.0f, 1.0f, blue);
    EXPECT_EQ(debug.debugColor.b, 1.0f);
    EXPECT_EQ(debug.debugColor.r, 0.0f);

    debug.Clear();
    EXPECT_EQ(debug.lineVertexCount, 0);
    EXPECT_EQ(debugLineVertexCount, 0);
    EXPECT_TRUE(debug.lines->vertices.empty());
    debug.DrawLine({0, 0}, {1, 0});
    EXPECT_EQ(debug.debugColor.b, 1.0f) << "the next frame's lines keep the last colour";
    EXPECT_EQ(debug.lineVertexCount, 2);
    EXPECT_EQ(debugLineVertexCount, 2);
}

TEST(DebugGeometry, LinesAreKeptWhenNoWorldCameraDrawsThem)
{
    DebugRenderer debug;
    GraphicsManager::debugRenderer = &debug;
    GraphicsManager::worldCamera = nullptr;
    debug.DrawLine({0, 0}, {1, 1});
    // Rendering with a null camera has to return without clearing, so the two vertices are still
    // there afterwards.
    GraphicsManager::RenderCamera(GraphicsManager::worldCamera);
    EXPECT_EQ(debug.lineVertexCount, 2);
    // The global points at a local object, so it is emptied before that object goes out of scope.
    GraphicsManager::debugRenderer = nullptr;
}
