#pragma once
// Splits an outline (a point-list transform) into point-list pieces for the jelly
// test room's views of the blob.
#include <memory>
#include <vector>

namespace Engine
{
    class ATransformComp;
}

using ShapePieces = std::vector<std::unique_ptr<Engine::ATransformComp>>;

// Convex pieces appended to `pieces`; false at the first split that fails (fewer
// than three points, or a partition failure), keeping what was found until then.
bool PartitionShapeConvex(const Engine::ATransformComp& outline, ShapePieces& pieces);
// The same with triangles.
bool TriangulateShape(const Engine::ATransformComp& outline, ShapePieces& pieces);
