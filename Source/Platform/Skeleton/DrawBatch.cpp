#include "Platform/Skeleton/DrawBatch.h"

#include "Platform/Skeleton/Atlas.h"
#include "Platform/Skeleton/Attachment.h"
#include "Platform/Skeleton/Clipper.h"
#include "Platform/Skeleton/Skeleton.h"
#include "Platform/Skeleton/Slot.h"

namespace skel
{
    namespace
    {
        // The two triangles of a region over its corners taken as c0, c3, c2, c1.
        const uint16_t QuadTriangles[6] = {0, 1, 2, 0, 2, 3};

        void appendClipped(const Clipper& clipper, DrawBatch& out)
        {
            for (uint16_t t : clipper.clippedTriangles)
            {
                // The index is taken before the push, so it names the vertex about to be added.
                // Clipped vertices are not shared between triangles.
                out.indices.push_back(static_cast<uint32_t>(out.vertices.size()));
                out.vertices.push_back({clipper.clippedVertices[2 * t], clipper.clippedVertices[2 * t + 1],
                                        clipper.clippedUVs[2 * t], clipper.clippedUVs[2 * t + 1]});
            }
        }

        void appendRegion(const Slot& slot, const RegionAttachment& region, Clipper& clipper, DrawBatch& out)
        {
            float world[8];
            region.computeWorldVertices(slot.bone, world);
            // Corner order 0, 3, 2, 1 is used for positions and UVs alike, so the two stay paired:
            // output vertex 1 takes world[6], world[7] and uvs[6], uvs[7].
            const int order[4] = {0, 3, 2, 1};
            if (clipper.isClipping())
            {
                float xy[8], uv[8];
                for (int k = 0; k < 4; ++k)
                {
                    xy[2 * k] = world[2 * order[k]];
                    xy[2 * k + 1] = world[2 * order[k] + 1];
                    uv[2 * k] = region.uvs[2 * order[k]];
                    uv[2 * k + 1] = region.uvs[2 * order[k] + 1];
                }
                clipper.clipTriangles(xy, uv, 2, QuadTriangles, 6);
                appendClipped(clipper, out);
                return;
            }
            // QuadTriangles counts from 0 within one quad, so the vertices already in the batch
            // shift it: with 10 there, the indices are 10, 11, 12, 10, 12, 13. It must be read
            // before the corners are pushed.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            for (int corner : order)
                out.vertices.push_back({world[2 * corner], world[2 * corner + 1], region.uvs[2 * corner],
                                        region.uvs[2 * corner + 1]});
            for (uint16_t t : QuadTriangles)
                out.indices.push_back(base + t);
        }

        void appendMesh(const Slot& slot, const MeshAttachment& mesh, Clipper& clipper, std::vector<float>& world,
                        DrawBatch& out)
        {
            // The caller's buffer is reused from mesh to mesh, which saves allocations; its old
            // contents are overwritten.
            world.resize(mesh.worldVerticesLength());
            mesh.computeWorldVertices(slot, world.data());
            if (clipper.isClipping())
            {
                clipper.clipTriangles(world.data(), mesh.uvs.data(), 2, mesh.triangles.data(), mesh.triangles.size());
                appendClipped(clipper, out);
                return;
            }
            // One vertex goes out per triangle index, so a mesh of 4 vertices and 6 indices adds 6
            // vertices.
            for (uint16_t t : mesh.triangles)
            {
                out.indices.push_back(static_cast<uint32_t>(out.vertices.size()));
                out.vertices.push_back({world[2 * t], world[2 * t + 1], mesh.uvs[2 * t], mesh.uvs[2 * t + 1]});
            }
        }
    }

    void DrawBatch::clear()
    {
        vertices.clear();
        indices.clear();
        page = nullptr;
        clippingCut = false;
    }

    void buildDrawBatch(const Skeleton& skeleton, DrawBatch& out)
    {
        out.clear();
        Clipper clipper;
        std::vector<float> world;
        for (const Slot* slot : skeleton.drawOrder)
        {
            const Attachment* attachment = slot->attachment;
            if (const RegionAttachment* region = attachment ? attachment->asRegion() : nullptr)
            {
                if (region->region->drawable)
                {
                    out.page = region->getPage();
                    appendRegion(*slot, *region, clipper, out);
                }
            }
            else if (const MeshAttachment* mesh = attachment ? attachment->asMesh() : nullptr)
            {
                if (mesh->worldVerticesLength() <= MaxMeshWorldFloats && mesh->region->drawable)
                {
                    out.page = mesh->getPage();
                    appendMesh(*slot, *mesh, clipper, world, out);
                }
            }
            else if (const ClippingAttachment* clip = attachment ? attachment->asClipping() : nullptr)
                clipper.clipStart(*slot, *clip);
            clipper.clipEndWithSlot(*slot);
        }
        out.clippingCut = clipper.budgetSpent();
    }
}
