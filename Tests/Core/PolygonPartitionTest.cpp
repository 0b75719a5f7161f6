/*
 * Checks ear clipping, convex partition and hole removal on small polygons whose results can be
 * worked out on paper. The helpers number points in corner order, so a test can tell from the ids
 * which input corner ended up where. Valid outer polygons run counter-clockwise and have positive
 * signed area. Area ties the steps together: however a polygon is cut, merged or bridged, the
 * pieces must add up to the area of the input. Results are appended to the caller's list, so a
 * count is exact only when that list starts empty.
 */
#include "Engine/Core/PolygonPartition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Engine::Polygon;
using Engine::PolygonList;
using Engine::PolygonPoint;

namespace
{
    // The hole flag is only stored; the corners keep the order given, so the caller chooses the
    // winding.
    Polygon Make(std::initializer_list<std::pair<double, double>> corners, bool hole = false)
    {
        Polygon polygon;
        int id = 0;
        for (const auto& c : corners)
            polygon.points.push_back({c.first, c.second, id++});
        polygon.hole = hole;
        return polygon;
    }

    // The angle grows from 0, so corners run counter-clockwise from (radius, 0); with n = 10 they
    // are 36 degrees apart.
    Polygon Ring(int n, double radius)
    {
        Polygon polygon;
        for (int i = 0; i < n; ++i)
        {
            const double a = 2.0 * M_PI * i / n;
            polygon.points.push_back({radius * std::cos(a), radius * std::sin(a), i});
        }
        return polygon;
    }

    // Areas are signed, so a piece with flipped winding lowers the sum instead of going unnoticed.
    double TotalArea(const PolygonList& pieces)
    {
        double area = 0;
        for (const Polygon& p : pieces)
            area += Engine::SignedArea(p);
        return area;
    }

    // A turn of 0 passes, so collinear corners are allowed. The loop asks for At(-1) and
    // At(Count()) and so relies on At wrapping round the ring.
    bool IsConvexPiece(const Polygon& p)
    {
        for (int i = 0; i < p.Count(); ++i)
            if (Engine::Turn(p.At(i - 1), p.At(i), p.At(i + 1)) < 0)
                return false;
        return true;
    }

    // A concave "L" and a comb whose teeth force several merges.
    const Polygon LShape = Make({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // A 5 by 1 bar with three 1 by 1 teeth: area 5 + 3 = 8.
    const Polygon Comb = Make({{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}

struct TriangulationCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and free of spaces
    // and punctuation.
    std::string name;
    Polygon polygon;
    bool succeeds;
    // Read only when the case succeeds. A ring of n corners gives n - 2 triangles: 6 give 4 for
    // the L, 12 give 10 for the comb.
    size_t triangles;
};

class TriangulationTable : public ::testing::TestWithParam<TriangulationCase> {};

TEST_P(TriangulationTable, CutsTheExpectedTrianglesAndKeepsTheArea)
{
    const TriangulationCase& c = GetParam();
    PolygonList out;
    EXPECT_EQ(Engine::TriangulateEarClipping(c.polygon, out), c.succeeds);
    if (!c.succeeds)
        return;
    ASSERT_EQ(out.size(), c.triangles);
    for (const Polygon& t : out)
    {
        EXPECT_EQ(t.Count(), 3);
        EXPECT_GE(Engine::SignedArea(t), 0.0) << "triangles keep the input's winding";
    }
    // The right count could still hide a triangle cut twice in place of another; the sum would
    // then usually differ. The tolerance absorbs rounding in the ring's sines and cosines.
    EXPECT_NEAR(TotalArea(out), Engine::SignedArea(c.polygon), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, TriangulationTable,
    ::testing::Values(
        TriangulationCase{"Triangle", Make({{0, 0}, {1, 0}, {0, 1}}), true, 1},
        TriangulationCase{"Square", Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true, 2},
        TriangulationCase{"ConvexRingOfTen", Ring(10, 1.0), true, 8},
        TriangulationCase{"LShape", LShape, true, 4},
        TriangulationCase{"Comb", Comb, true, 10},
        TriangulationCase{"TwoPoints", Make({{0, 0}, {1, 0}}), false, 0},
        TriangulationCase{"Empty", Make({}), false, 0},
        TriangulationCase{"ClockwiseSquare", Make({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), false, 0},
        TriangulationCase{"AllOnOneLine", Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), false, 0}),
    [](const auto& info) { return info.param.name; });

TEST(PolygonPartition, TriangleIsAppendedAsItself)
{
    const Polygon t = Make({{0, 0}, {1, 0}, {0, 1}});
    PolygonList out;
    ASSERT_TRUE(Engine::TriangulateEarClipping(t, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points[2].id, 2);
}

TEST(PolygonPartition, FailedTriangulationLeavesTheTrianglesAlreadyCut)
{
    // A self-crossing ring: one ear is cut, then none is left.
    const Polygon crossed = Make({{2, 3}, {1, 3}, {3, 4}, {3, 1}, {4, 4}});
    PolygonList out;
    EXPECT_FALSE(Engine::TriangulateEarClipping(crossed, out));
    // A failure does not roll the list back, so a caller must check the result before using the
    // triangles.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Count(), 3);
}

TEST(PolygonPartition, ConvexQuadrilateralComesBackAsItself)
{
    const Polygon quad = Make({{0, 0}, {3, 0}, {4, 2}, {1, 3}});
    PolygonList out;
    ASSERT_TRUE(Engine::ConvexPartition(quad, out));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[0].points[i].id, i);
}

TEST(PolygonPartition, ConcavePolygonsSplitIntoConvexPiecesOfTheSameArea)
{
    for (const Polygon& concave : {LShape, Comb})
    {
        PolygonList out;
        ASSERT_TRUE(Engine::ConvexPartition(concave, out));
        PolygonList triangles;
        // The plain triangulation gives the upper bound: the L has 4 triangles, so 2 or 3 convex
        // pieces pass.
        Engine::TriangulateEarClipping(concave, triangles);
        EXPECT_GT(out.size(), 1u);
        EXPECT_LT(out.size(), triangles.size()) << "merging must join some triangles";
        for (const Polygon& piece : out)
            EXPECT_TRUE(IsConvexPiece(piece));
        EXPECT_NEAR(TotalArea(out), Engine::SignedArea(concave), 1e-9);
    }
}

TEST(PolygonPartition, ConvexPartitionFailsOnDegenerateAndClockwiseInput)
{
    // Both calls share this list, so finding it empty at the end shows that neither appended
    // anything.
    PolygonList out;
    EXPECT_FALSE(Engine::ConvexPartition(Make({{0, 0}, {1, 1}}), out));
    // Clockwise: every corner is reflex, and the ear clipping beneath finds no ear.
    EXPECT_FALSE(Engine::ConvexPartition(Make({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), out));
    EXPECT_TRUE(out.empty());
}

TEST(PolygonPartition, InputWithoutHolesIsCopied)
{
    const PolygonList in = {LShape, Ring(5, 1.0)};
    PolygonList out = {Make({{9, 9}, {10, 9}, {9, 10}})};
    ASSERT_TRUE(Engine::RemoveHoles(in, out));
    ASSERT_EQ(out.size(), 3u) << "the output is appended to";
    EXPECT_EQ(out[1].Count(), 6);
    EXPECT_EQ(out[2].Count(), 5);
}

TEST(PolygonPartition, SquareWithSquareHoleJoinsIntoOnePolygonOfTenPoints)
{
    const Polygon outer = Make({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Polygon hole = Make({{1, 1}, {1, 3}, {3, 3}, {3, 1}}, true);
    // Hole ids become 10 to 13, so they cannot be confused with the outer ids 0 to 3.
    for (PolygonPoint& p : hole.points)
        p.id += 10;
    PolygonList out;
    ASSERT_TRUE(Engine::RemoveHoles({outer, hole}, out));
    ASSERT_EQ(out.size(), 1u);
    const Polygon& joined = out[0];
    // Four outer and four hole points, plus both ends of the bridge a second time.
    ASSERT_EQ(joined.Count(), 10);
    EXPECT_FALSE(joined.hole);

    // The hole point is the first with the largest x, (3, 3); of the outer corners right
    // of it, (4, 4) lies in the direction with the larger x and becomes the bridge.
    std::vector<int> ids;
    for (const PolygonPoint& p : joined.points)
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 12, 13, 10, 11, 12, 2, 3}));
    // The bridge is walked once each way, so its two passes cancel; the clockwise hole contributes
    // -4.
    EXPECT_NEAR(Engine::SignedArea(joined), 16.0 - 4.0, 1e-9);

    PolygonList triangles;
    ASSERT_TRUE(Engine::TriangulateEarClipping(joined, triangles));
    EXPECT_NEAR(TotalArea(triangles), 12.0, 1e-9);
}

TEST(PolygonPartition, HoleWithNoOuterPolygonFails)
{
    PolygonList out;
    EXPECT_FALSE(Engine::RemoveHoles({Make({{1, 1}, {1, 3}, {3, 3}}, true)}, out));
}
