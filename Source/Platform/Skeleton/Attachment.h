#pragma once
// What a slot can show: a textured quad (region), a textured triangle mesh, a
// clipping polygon, or something the renderer ignores (other).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace skel
{
    struct AtlasPage;
    struct AtlasRegion;
    class Bone;
    class Slot;
    class RegionAttachment;
    class MeshAttachment;
    class ClippingAttachment;

    enum class AttachmentType
    {
        Region,
        Mesh,
        Clipping,
        Other
    };

    class Attachment
    {
    public:
        Attachment(AttachmentType type, std::string name);
        virtual ~Attachment();

        // Null unless the attachment is of that type.
        const RegionAttachment* asRegion() const;
        const MeshAttachment* asMesh() const;
        const ClippingAttachment* asClipping() const;

        const AttachmentType type;
        const std::string name;
    };

    class RegionAttachment : public Attachment
    {
    public:
        explicit RegionAttachment(std::string name);

        // Recomputes the corners and u, v from the values below and the region.
        void update();
        // Corners c0 bottom-left, c1 top-left, c2 top-right, c3 bottom-right as
        // x, y pairs; out holds 8 floats.
        void computeWorldVertices(const Bone& bone, float* out) const;
        const AtlasPage* getPage() const;

        const AtlasRegion* region = nullptr;
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
        float width = 0;
        float height = 0;

        float localCorners[8] = {};
        float uvs[8] = {};  // page u, v per corner, v from the page top
    };

    class MeshAttachment : public Attachment
    {
    public:
        explicit MeshAttachment(std::string name);

        // Turns the region-relative u, v into page u, v.
        void update();
        // Floats in the world vertex list: two per vertex.
        size_t worldVerticesLength() const { return vertices.size(); }
        void computeWorldVertices(const Slot& slot, float* out) const;
        const AtlasPage* getPage() const;

        const AtlasRegion* region = nullptr;
        std::vector<float> vertices;      // bone-local x, y pairs
        std::vector<float> regionUVs;     // 0..1 inside the region, v from its top
        std::vector<float> uvs;           // page u, v pairs
        std::vector<uint16_t> triangles;  // three indices per triangle
    };

    class ClippingAttachment : public Attachment
    {
    public:
        explicit ClippingAttachment(std::string name);

        void computeWorldVertices(const Slot& slot, float* out) const;

        int endSlot = -1;  // clipping stops after this slot; -1 runs to the end of the draw order
        std::vector<float> vertices;  // bone-local convex polygon, x, y pairs
    };

    class OtherAttachment : public Attachment
    {
    public:
        OtherAttachment(std::string name, std::string typeName);

        const std::string typeName;
    };
}
