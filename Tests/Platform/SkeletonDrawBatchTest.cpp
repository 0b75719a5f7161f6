#include "SkeletonFakeHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using SkeletonTest::FakeHooks;
using SkeletonTest::load;

namespace
{
    // Only the counts matter to the caller. Positions are just i % 7 and i % 5, and each triangle
    // starts at vertex 0, so count vertices give count - 2 triangles: a count of 4 yields the
    // indices 0,1,2,0,2,3.
    std::string meshOfVertices(int count)
    {
        // A fan of count vertices on a circle, one triangle per neighbour pair.
        std::string vertices, uvs, triangles;
        for (int i = 0; i < count; ++i)
        {
            vertices += (i ? "," : "") + std::to_string(i % 7) + "," + std::to_string(i % 5);
            // The std::string is needed because two character pointers cannot be added.
            uvs += std::string(i ? "," : "") + "0.5,0.5";
            if (i >= 2)
                triangles += (i > 2 ? ",0," : "0,") + std::to_string(i - 1) + "," + std::to_string(i);
        }
        return R"({ "type": "mesh", "path": "body", "vertices": [)" + vertices + R"(], "uvs": [)" + uvs +
               R"(], "triangles": [)" + triangles + "] }";
    }
}

TEST(SkeletonDrawBatch, OneRegionGivesFourCornersAndSixIndicesInDrawOrder)
{
    // Declared before the loaded objects so that it is destroyed after them: the hook lambdas
    // capture this object, and the page's rendererObject points at its textureTag.
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root", "x": 1 } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "q" } ],
        "skins": { "default": { "s": { "q": { "path": "quad", "width": 4, "height": 2 } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::DrawBatch batch;
    skel::buildDrawBatch(*l.skeleton, batch);
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(batch.page, l.atlas->getPages()[0].get());
    EXPECT_EQ(batch.page->rendererObject, &hooks.textureTag);
    // c0 bottom-left, c3 bottom-right, c2 top-right, c1 top-left: counter-clockwise.
    const skel::DrawVertex expected[4] = {{-1, -1, 0.5f, 1}, {3, -1, 1, 1}, {3, 1, 1, 0.5f}, {-1, 1, 0.5f, 0.5f}};
    // The bone's x of 1 and the width of 4 give x from 1 - 2 = -1 to 1 + 2 = 3. The region covers
    // pixels 128 to 256 of a 256 wide page, so u runs 0.5 to 1; v does the same over 64 to 128 of
    // 128 and grows downwards, which gives the bottom corners v = 1.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(batch.vertices[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(batch.vertices[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(batch.vertices[i].u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(batch.vertices[i].v, expected[i].v) << i;
    }
    // A second build replaces the first.
    skel::buildDrawBatch(*l.skeleton, batch);
    EXPECT_EQ(batch.vertices.size(), 4u);
}

TEST(SkeletonDrawBatch, MeshesGiveOneVertexPerTriangleIndexAndOversizedOnesAreSkipped)
{
    struct Case
    {
        int vertexCount;
        // Equals the index count too, 3 * (vertexCount - 2) for the fan, so 4 vertices give 6. A
        // mesh over the limit gives 0 rather than a shortened mesh.
        size_t drawn;  // vertices in the batch
    };
    // 1024 vertices are 2048 floats, the most that is drawn.
    const Case cases[] = {{3, 3}, {4, 6}, {1024, 3 * 1022}, {1025, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertexCount);
        FakeHooks hooks;
        auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
            "slots": [ { "name": "s", "bone": "root", "attachment": "m" } ],
            "skins": { "default": { "s": { "m": )" + meshOfVertices(c.vertexCount) + " } } } }");
        ASSERT_NE(l.skeleton, nullptr) << l.error;
        skel::DrawBatch batch;
        skel::buildDrawBatch(*l.skeleton, batch);
        EXPECT_EQ(batch.vertices.size(), c.drawn);
        EXPECT_EQ(batch.indices.size(), c.drawn);
        // Vertices are not shared between triangles, so the indices simply count up.
        for (size_t i = 0; i < batch.indices.size(); ++i)
            ASSERT_EQ(batch.indices[i], i);
        EXPECT_EQ(batch.page != nullptr, c.drawn > 0);
    }
}

TEST(SkeletonDrawBatch, ClippingCutsSlotsUpToItsEndSlotOnly)
{
    FakeHooks hooks;
    // The mask keeps x >= 0; "cut" straddles it, "whole" comes after the end slot.
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                   { "name": "cut", "bone": "root", "attachment": "q" },
                   { "name": "whole", "bone": "root", "attachment": "q" } ],
        "skins": { "default": {
            "mask": { "mask": { "type": "clipping", "end": "cut", "vertices": [0, -50, 50, -50, 50, 50, 0, 50] } },
            "cut": { "q": { "path": "quad", "width": 20, "height": 10 } },
            "whole": { "q": { "path": "quad", "width": 20, "height": 10 } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::DrawBatch batch;
    skel::buildDrawBatch(*l.skeleton, batch);
    // The clipped quad is two 10 x 10 triangles' worth, expanded to one vertex per index.
    ASSERT_GE(batch.vertices.size(), 6u + 4u);
    // The uncut quad comes last and adds four vertices; everything before it belongs to the cut
    // slot. The clipping slot adds none of its own.
    const size_t clippedCount = batch.vertices.size() - 4;
    EXPECT_EQ(clippedCount % 3, 0u);
    for (size_t i = 0; i < clippedCount; ++i)
    {
        // The small tolerance allows for rounding where an edge meets x = 0.
        EXPECT_GE(batch.vertices[i].x, -1e-4f);
        EXPECT_EQ(batch.indices[i], i);
        // u runs 0.5..1 across x -10..10, so it is cut at the middle too.
        EXPECT_NEAR(batch.vertices[i].u, 0.75f + batch.vertices[i].x / 40, 1e-5f);
    }
    // The last slot is drawn whole, with the region's own index pattern.
    EXPECT_FLOAT_EQ(batch.vertices[clippedCount].x, -10);
    const std::vector<uint32_t> tail(batch.indices.end() - 6, batch.indices.end());
    // Indices count from the start of the whole batch, so the last quad's pattern is shifted by
    // the vertices before it. With 9 clipped vertices it would be 9,10,11,9,11,12.
    const uint32_t b = static_cast<uint32_t>(clippedCount);
    EXPECT_EQ(tail, (std::vector<uint32_t>{b, b + 1, b + 2, b, b + 2, b + 3}));
}

TEST(SkeletonDrawBatch, AttachmentShownByAnAnimationJoinsTheBatch)
{
    FakeHooks hooks;
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root" } ],
        "skins": { "default": { "s": { "q": { "path": "quad" } } } },
        "animations": { "Show": { "slots": { "s": { "attachment": [ { "t": 0.5, "name": "q" } ] } } } } })");
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    skel::DrawBatch batch;
    l.state->setAnimation(0, "Show", false);
    // Two steps of 0.25 add up to exactly 0.5 in floating point. The first stops short of the key
    // and leaves the slot empty; the second lands on the key, which must already count.
    l.step(0.25f);
    skel::buildDrawBatch(*l.skeleton, batch);
    EXPECT_TRUE(batch.vertices.empty());
    EXPECT_EQ(batch.page, nullptr);
    l.step(0.25f);
    skel::buildDrawBatch(*l.skeleton, batch);
    EXPECT_EQ(batch.vertices.size(), 4u);
}

// Attachments whose region the atlas could not place are left out; the others draw,
// and a clip that ends at such a slot still ends there.
TEST(SkeletonDrawBatch, AttachmentsOnRegionsThatCannotBeDrawnAreLeftOut)
{
    FakeHooks hooks;
    const std::string atlas = R"({ "skelAtlas": 1, "pages": [ { "file": "test.png", "width": 256, "height": 128 } ],
        "regions": [ { "name": "quad", "page": 0, "x": 128, "y": 64, "w": 128, "h": 64 },
                     { "name": "off", "page": 0, "x": 200, "y": 0, "w": 100, "h": 10 } ] })";
    auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
        "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                   { "name": "offRegion", "bone": "root", "attachment": "r" },
                   { "name": "offMesh", "bone": "root", "attachment": "m" },
                   { "name": "whole", "bone": "root", "attachment": "q" } ],
        "skins": { "default": {
            "mask": { "mask": { "type": "clipping", "end": "offMesh", "vertices": [0, -50, 50, -50, 50, 50, 0, 50] } },
            "offRegion": { "r": { "path": "off" } },
            "offMesh": { "m": { "type": "mesh", "path": "off", "vertices": [0, 0, 10, 0, 0, 10],
                                "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2] } },
            "whole": { "q": { "path": "quad", "width": 20, "height": 10 } } } } })",
                  atlas);
    ASSERT_NE(l.skeleton, nullptr) << l.error;
    ASSERT_EQ(hooks.reports.size(), 1u);
    EXPECT_NE(hooks.reports[0].find("region \"off\""), std::string::npos) << hooks.reports[0];
    skel::DrawBatch batch;
    skel::buildDrawBatch(*l.skeleton, batch);
    ASSERT_EQ(batch.vertices.size(), 4u) << "only the last quad, and unclipped";
    EXPECT_FLOAT_EQ(batch.vertices[0].x, -10);
    EXPECT_FLOAT_EQ(batch.vertices[0].u, 0.5f);
    EXPECT_EQ(batch.page, l.atlas->getPages()[0].get());
}

// A clip of many points multiplies every triangle it cuts; what one frame may make is
// bounded, and the batch says when it was cut.
TEST(SkeletonDrawBatch, WhatClippingMakesInOneFrameIsBounded)
{
    // The largest clip, a circle of 64 points, inside triangles far larger than it:
    // each triangle comes out as the whole 64-gon, 62 triangles.
    std::string circle;
    const int points = static_cast<int>(skel::limits::MaxClippingPoints);
    for (int i = 0; i < points; ++i)
    {
        const double a = 2 * 3.141592653589793 * i / points;
        circle += (i ? ", " : "") + std::to_string(100 * std::cos(a)) + ", " + std::to_string(100 * std::sin(a));
    }
    const size_t perTriangle = static_cast<size_t>(points) - 2;
    const size_t fits = skel::limits::MaxClippedTrianglesPerFrame / perTriangle;
    struct Case
    {
        size_t triangles;
        bool cut;
    };
    const Case cases[] = {{fits, false}, {fits + 1, true}, {2 * fits, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.triangles);
        std::string triangles;
        for (size_t i = 0; i < c.triangles; ++i)
            triangles += i ? ", 0, 1, 2" : "0, 1, 2";
        FakeHooks hooks;
        auto l = load(hooks, R"({ "skelData": 1, "bones": [ { "name": "root" } ],
            "slots": [ { "name": "mask", "bone": "root", "attachment": "mask" },
                       { "name": "big", "bone": "root", "attachment": "m" } ],
            "skins": { "default": {
                "mask": { "mask": { "type": "clipping", "vertices": [)" + circle + R"(] } },
                "big": { "m": { "type": "mesh", "path": "quad", "vertices": [-1000, -1000, 1000, -1000, 0, 1000],
                                "uvs": [0, 0, 1, 0, 0, 1], "triangles": [)" + triangles + "] } } } } }");
        ASSERT_NE(l.skeleton, nullptr) << l.error;
        skel::DrawBatch batch;
        skel::buildDrawBatch(*l.skeleton, batch);
        EXPECT_EQ(batch.clippingCut, c.cut);
        EXPECT_EQ(batch.indices.size(), 3 * perTriangle * std::min(c.triangles, fits));
        EXPECT_LE(batch.indices.size(), 3 * skel::limits::MaxClippedTrianglesPerFrame);
    }
}
