#pragma once
// Turns a posed skeleton into one triangle list: every region and mesh
// attachment in draw order, clipped where a clipping attachment is active.
// The engine uploads it as (x, y, 0, u, 1 - v) and binds the page texture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skel
{
    struct AtlasPage;
    class Skeleton;

    // Meshes with more world-vertex floats than this are not drawn.
    constexpr size_t MaxMeshWorldFloats = 2048;

    struct DrawVertex
    {
        float x = 0;  // skeleton units
        float y = 0;
        float u = 0;  // page u, v with v from the image top
        float v = 0;
    };

    struct DrawBatch
    {
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
        const AtlasPage* page = nullptr;  // page of the last attachment drawn
        // Clipping made more triangles than one frame may draw, so some were left out.
        bool clippingCut = false;

        void clear();
    };

    // Regions and meshes whose atlas region cannot be drawn are left out.
    // Regions add corners c0, c3, c2, c1 with indices b, b+1, b+2, b, b+2, b+3;
    // meshes and clipped triangles add one vertex per triangle index.
    void buildDrawBatch(const Skeleton& skeleton, DrawBatch& out);
}
