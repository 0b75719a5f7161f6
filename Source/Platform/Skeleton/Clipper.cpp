#include "Platform/Skeleton/Clipper.h"

#include "Platform/Skeleton/Attachment.h"
#include "Platform/Skeleton/Limits.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/Slot.h"

#include <algorithm>

namespace skel
{
    namespace
    {
        constexpr size_t MaxClippedVertices = 65535;  // 16-bit triangle indices
    }

    void Clipper::clipStart(const Slot& slot, const ClippingAttachment& clip)
    {
        // Fewer than three points enclose no area; such a clip does not start and later triangles
        // pass through whole.
        if (clipping || clip.vertices.size() < 6)
            return;
        polygon.resize(clip.vertices.size());
        clip.computeWorldVertices(slot, polygon.data());
        // A mirroring bone turns the polygon clockwise; the edge test wants it counter-clockwise.
        float area = 0;
        const size_t n = polygon.size() / 2;
        for (size_t i = 0; i < n; ++i)
        {
            const size_t j = (i + 1) % n;
            // Sums twice the signed area: the unit square gives 2 counter-clockwise and -2
            // clockwise.
            area += polygon[2 * i] * polygon[2 * j + 1] - polygon[2 * j] * polygon[2 * i + 1];
        }
        if (area < 0)
            for (size_t i = 0; i < n / 2; ++i)
            {
                std::swap(polygon[2 * i], polygon[2 * (n - 1 - i)]);
                std::swap(polygon[2 * i + 1], polygon[2 * (n - 1 - i) + 1]);
            }
        clipping = true;
        endSlot = clip.endSlot;
    }

    // Call this after the slot's own triangles are clipped, as the end slot still belongs to the
    // clip. An end slot of -1 matches no real index, so that clip lasts until clipEnd.
    void Clipper::clipEndWithSlot(const Slot& slot)
    {
        if (clipping && slot.data.index == endSlot)
            clipEnd();
    }

    void Clipper::clipEnd()
    {
        clipping = false;
        endSlot = -1;
        polygon.clear();
    }

    bool Clipper::clipTriangles(const float* vertices, const float* uvs, int stride, const uint16_t* triangles,
                                size_t triangleIndexCount)
    {
        clippedVertices.clear();
        clippedUVs.clear();
        clippedTriangles.clear();
        const size_t s = static_cast<size_t>(std::max(stride, 2));
        for (size_t t = 0; t + 2 < triangleIndexCount; t += 3)
        {
            Point corners[3];
            for (int k = 0; k < 3; ++k)
            {
                const size_t i = triangles[t + static_cast<size_t>(k)] * s;
                corners[k] = {vertices[i], vertices[i + 1], uvs[i], uvs[i + 1]};
            }
            if (!clipping)
            {
                input.assign(corners, corners + 3);
                output = input;
            }
            else
                clipTriangle(corners[0], corners[1], corners[2]);
            if (output.size() < 3)
                continue;
            const size_t base = clippedVertices.size() / 2;
            if (base + output.size() > MaxClippedVertices)
                break;
            if (madeTriangles + output.size() - 2 > limits::MaxClippedTrianglesPerFrame)
            {
                spent = true;
                break;
            }
            madeTriangles += output.size() - 2;
            for (const Point& p : output)
            {
                clippedVertices.push_back(p.x);
                clippedVertices.push_back(p.y);
                clippedUVs.push_back(p.u);
                clippedUVs.push_back(p.v);
            }
            for (size_t k = 1; k + 1 < output.size(); ++k)
            {
                clippedTriangles.push_back(static_cast<uint16_t>(base));
                clippedTriangles.push_back(static_cast<uint16_t>(base + k));
                clippedTriangles.push_back(static_cast<uint16_t>(base + k + 1));
            }
        }
        return !clippedTriangles.empty();
    }

    // Sutherland-Hodgman: keep what lies left of every counter-clockwise edge.
    void Clipper::clipTriangle(const Point& a, const Point& b, const Point& c)
    {
        output.assign({a, b, c});
        const size_t n = polygon.size() / 2;
        for (size_t e = 0; e < n && !output.empty(); ++e)
        {
            const float ex = polygon[2 * e], ey = polygon[2 * e + 1];
            const float dx = polygon[2 * ((e + 1) % n)] - ex, dy = polygon[2 * ((e + 1) % n) + 1] - ey;
            // Positive on the left of the edge: for (0,0) to (10,0), the point (5,2) gives 20 and
            // (5,-2) gives -20.
            const auto side = [&](const Point& p) { return dx * (p.y - ey) - dy * (p.x - ex); };
            // The last edge's result becomes this edge's input without copying.
            input.swap(output);
            output.clear();
            for (size_t i = 0; i < input.size(); ++i)
            {
                const Point& p = input[i];
                const Point& q = input[(i + 1) % input.size()];
                const float sp = side(p), sq = side(q);
                if (sp >= 0)
                    output.push_back(p);
                // Strict signs on both ends, because a point exactly on the edge was already kept
                // as a corner and would be added twice.
                if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0))
                {
                    // With sp = 20 and sq = -20, k is 0.5, the midpoint. Opposite signs keep the
                    // divisor from being zero, and using k for u, v as well keeps the texture in
                    // place.
                    const float k = sp / (sp - sq);
                    output.push_back({p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k, p.u + (q.u - p.u) * k,
                                      p.v + (q.v - p.v) * k});
                }
            }
        }
    }
}
