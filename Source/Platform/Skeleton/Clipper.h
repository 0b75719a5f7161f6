#pragma once
// Clips triangles against the convex polygon of a clipping attachment, for the
// slots from the clipping slot up to its end slot.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skel
{
    class ClippingAttachment;
    class Slot;

    class Clipper
    {
    public:
        // Ignored while a clip is already active.
        void clipStart(const Slot& slot, const ClippingAttachment& clip);
        // Ends the clip when this slot is its end slot.
        void clipEndWithSlot(const Slot& slot);
        void clipEnd();
        bool isClipping() const { return clipping; }
        // One clipper serves one frame: once it has made the most triangles a frame may
        // draw, later triangles are dropped and this is true.
        bool budgetSpent() const { return spent; }

        // vertices and uvs hold x, y (u, v) at every stride floats, so they may be
        // interleaved (stride 4, uvs = vertices + 2) or apart (stride 2).
        // Fills the clipped lists below; false when nothing is left.
        bool clipTriangles(const float* vertices, const float* uvs, int stride, const uint16_t* triangles,
                           size_t triangleIndexCount);

        std::vector<float> clippedVertices;      // x, y pairs
        std::vector<float> clippedUVs;           // u, v pairs
        std::vector<uint16_t> clippedTriangles;  // three indices per triangle

        // The clip polygon in skeleton space, counter-clockwise.
        const std::vector<float>& getPolygon() const { return polygon; }

    private:
        struct Point
        {
            float x, y, u, v;
        };

        void clipTriangle(const Point& a, const Point& b, const Point& c);

        bool clipping = false;
        bool spent = false;
        size_t madeTriangles = 0;
        int endSlot = -1;
        std::vector<float> polygon;
        std::vector<Point> input, output;
    };
}
