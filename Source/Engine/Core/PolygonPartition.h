#pragma once
// Simple-polygon tools in double precision: holes joined into their outer polygon,
// ear-clipping triangulation and convex partition by merging triangles
// (Hertel-Mehlhorn). Stateless; every operation appends to an output list and never
// reorders its input.
#include <vector>

namespace Engine
{
    struct PolygonPoint
    {
        double x = 0.0;
        double y = 0.0;
        int id = 0; // carried along unchanged
    };

    // Outer polygons go counter-clockwise, holes clockwise (y up).
    class Polygon
    {
    public:
        Polygon() = default;
        explicit Polygon(std::vector<PolygonPoint> corners, bool isHole = false)
            : points(std::move(corners)), hole(isHole) {}

        int Count() const { return static_cast<int>(points.size()); }
        // Index wraps around the ring in both directions.
        const PolygonPoint& At(int i) const;
        void Clear() { points.clear(); }

        std::vector<PolygonPoint> points;
        bool hole = false;
    };

    using PolygonList = std::vector<Polygon>;

    // (c.y - a.y)(b.x - a.x) - (c.x - a.x)(b.y - a.y): > 0 is a left (convex) turn.
    double Turn(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c);
    // Signed area (shoelace); positive for counter-clockwise rings.
    double SignedArea(const Polygon& polygon);

    // Joins every hole into an outer polygon; false when a hole sees no bridge point.
    bool RemoveHoles(const PolygonList& input, PolygonList& output);
    // Appends triangles. On failure the triangles cut so far stay in the output.
    bool TriangulateEarClipping(const Polygon& polygon, PolygonList& output);
    // Appends convex pieces; a polygon with no reflex corner comes back as itself.
    bool ConvexPartition(const Polygon& polygon, PolygonList& output);
}
