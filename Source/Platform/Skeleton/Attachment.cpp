/*
 * Holds the shapes a slot can show and carries their points into world space through a bone's
 * matrix, which must be up to date first. Regions and meshes cache derived values: update must run
 * again after a change to a region attachment's placement or size, a mesh's region-relative u, v,
 * or the atlas region of either. Moving the bone needs no update, since world vertices are
 * computed on request.
 */
#include "Platform/Skeleton/Attachment.h"

#include "Platform/Skeleton/Atlas.h"
#include "Platform/Skeleton/Bone.h"
#include "Platform/Skeleton/Slot.h"

#include <cmath>
#include <utility>

namespace skel
{
    Attachment::Attachment(AttachmentType attachmentType, std::string attachmentName)
        : type(attachmentType), name(std::move(attachmentName))
    {
    }

    Attachment::~Attachment() = default;

    // The type tag decides the cast, so a subclass must pass its own tag to the base constructor;
    // a wrong one would make static_cast yield an invalid object.
    const RegionAttachment* Attachment::asRegion() const
    {
        return type == AttachmentType::Region ? static_cast<const RegionAttachment*>(this) : nullptr;
    }

    const MeshAttachment* Attachment::asMesh() const
    {
        return type == AttachmentType::Mesh ? static_cast<const MeshAttachment*>(this) : nullptr;
    }

    const ClippingAttachment* Attachment::asClipping() const
    {
        return type == AttachmentType::Clipping ? static_cast<const ClippingAttachment*>(this) : nullptr;
    }

    RegionAttachment::RegionAttachment(std::string attachmentName)
        : Attachment(AttachmentType::Region, std::move(attachmentName))
    {
    }

    void RegionAttachment::update()
    {
        // Scale applies before rotation, about the attachment's centre: width 40 with scaleX 0.5
        // gives halfW = 10.
        const float halfW = width * 0.5f * scaleX;
        const float halfH = height * 0.5f * scaleY;
        const float r = rotation * 3.14159265358979f / 180.0f;
        const float cosR = std::cos(r);
        const float sinR = std::sin(r);
        // Unrotated corners in the order c0 bottom-left, c1 top-left, c2 top-right, c3 bottom-right.
        const float corners[8] = {-halfW, -halfH, -halfW, halfH, halfW, halfH, halfW, -halfH};
        for (int i = 0; i < 8; i += 2)
        {
            // Rotate, then move. At 90 degrees the corner (-10, -5) turns to (5, -10) before x and
            // y are added.
            localCorners[i] = cosR * corners[i] - sinR * corners[i + 1] + x;
            localCorners[i + 1] = sinR * corners[i] + cosR * corners[i + 1] + y;
        }
        // Without a region the corners are still refreshed, but the u, v values stay as they were.
        if (!region)
            return;
        const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
        // Bottom corners take v2 because y grows upwards here while v grows downwards. The order
        // must match the corners above.
        const float cornerUVs[8] = {u, v2, u, v, u2, v, u2, v2};
        for (int i = 0; i < 8; ++i)
            uvs[i] = cornerUVs[i];
    }

    void RegionAttachment::computeWorldVertices(const Bone& bone, float* out) const
    {
        for (int i = 0; i < 8; i += 2)
            bone.localToWorld(localCorners[i], localCorners[i + 1], out[i], out[i + 1]);
    }

    const AtlasPage* RegionAttachment::getPage() const { return region ? region->page : nullptr; }

    MeshAttachment::MeshAttachment(std::string attachmentName)
        : Attachment(AttachmentType::Mesh, std::move(attachmentName))
    {
    }

    void MeshAttachment::update()
    {
        // Sized even without a region, so uvs has as many floats as regionUVs.
        uvs.resize(regionUVs.size());
        if (!region)
            return;
        const float du = region->u2 - region->u;
        const float dv = region->v2 - region->v;
        for (size_t i = 0; i + 1 < regionUVs.size(); i += 2)
        {
            // A region from u = 0.25 to 0.375 maps a relative 0.5 to 0.25 + 0.5 * 0.125 = 0.3125.
            uvs[i] = region->u + regionUVs[i] * du;
            uvs[i + 1] = region->v + regionUVs[i + 1] * dv;
        }
    }

    // The whole mesh follows the slot's one bone. out must hold worldVerticesLength() floats; a
    // leftover odd float is skipped and its place in out is not written.
    void MeshAttachment::computeWorldVertices(const Slot& slot, float* out) const
    {
        for (size_t i = 0; i + 1 < vertices.size(); i += 2)
            slot.bone.localToWorld(vertices[i], vertices[i + 1], out[i], out[i + 1]);
    }

    const AtlasPage* MeshAttachment::getPage() const { return region ? region->page : nullptr; }

    ClippingAttachment::ClippingAttachment(std::string attachmentName)
        : Attachment(AttachmentType::Clipping, std::move(attachmentName))
    {
    }

    // out needs as many floats as vertices holds.
    void ClippingAttachment::computeWorldVertices(const Slot& slot, float* out) const
    {
        for (size_t i = 0; i + 1 < vertices.size(); i += 2)
            slot.bone.localToWorld(vertices[i], vertices[i + 1], out[i], out[i + 1]);
    }

    // The as... casts all return null for this type; only the type's name is kept.
    OtherAttachment::OtherAttachment(std::string attachmentName, std::string attachmentTypeName)
        : Attachment(AttachmentType::Other, std::move(attachmentName)), typeName(std::move(attachmentTypeName))
    {
    }
}
