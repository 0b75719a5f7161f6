/*
 * Turns an outline into a polygon, runs hole removal on it and passes each resulting polygon to a
 * split function, convex or triangle, chosen by the public entry point. Both entries share one
 * path, so they append to the caller's list and fail in the same way.
 */
#include "Game/Levels/Experiments/ShapePartition.h"

#include "Engine/Core/ATransformComp.h"
#include "Engine/Core/PolygonPartition.h"

namespace
{
    using Splitter = bool (*)(const Engine::Polygon&, Engine::PolygonList&);

    // Each piece is a new transform owned by the list; its corners drop from double to float.
    void AppendPieces(const Engine::PolygonList& parts, ShapePieces& pieces)
    {
        for (const Engine::Polygon& part : parts)
        {
            auto piece = std::make_unique<Engine::ATransformComp>();
            for (const Engine::PolygonPoint& corner : part.points)
                piece->points.emplace_back(float(corner.x), float(corner.y));
            pieces.push_back(std::move(piece));
        }
    }

    bool SplitShape(const Engine::ATransformComp& outline, ShapePieces& pieces, Splitter split)
    {
        if (outline.points.size() < 3)
            return false;
        std::vector<Engine::PolygonPoint> corners;
        corners.reserve(outline.points.size());
        int id = 0;
        // Ids count up in outline order, so three points get 0, 1 and 2.
        for (const glm::vec2& p : outline.points)
            corners.push_back({double(p.x), double(p.y), id++});

        Engine::PolygonList shapes{Engine::Polygon(std::move(corners))};
        Engine::PolygonList joined;
        if (!Engine::RemoveHoles(shapes, joined))
            return false;
        for (const Engine::Polygon& polygon : joined)
        {
            if (polygon.Count() < 3)
                return false;
            Engine::PolygonList parts;
            // The result is held until the parts are appended, so a failed split still hands over
            // what it produced.
            const bool ok = split(polygon, parts);
            AppendPieces(parts, pieces);
            if (!ok)
                return false;
        }
        return true;
    }
}

bool PartitionShapeConvex(const Engine::ATransformComp& outline, ShapePieces& pieces)
{
    return SplitShape(outline, pieces, &Engine::ConvexPartition);
}

bool TriangulateShape(const Engine::ATransformComp& outline, ShapePieces& pieces)
{
    return SplitShape(outline, pieces, &Engine::TriangulateEarClipping);
}
