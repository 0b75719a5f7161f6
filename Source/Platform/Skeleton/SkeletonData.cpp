/*
 * Holds lookups by name over the setup data and works out which properties the animations touch.
 * The lookups scan in order, return the first match and give null when there is none. The masks
 * depend on finished lists of bones, slots and animations, so they are computed last.
 */
#include "Platform/Skeleton/SkeletonData.h"

#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/Skin.h"

namespace skel
{
    // Constructor and destructor stand here because the header only declares Skin and Animation,
    // while unique_ptr needs their full types to delete them.
    SkeletonData::SkeletonData() = default;
    SkeletonData::~SkeletonData() = default;

    const BoneData* SkeletonData::findBone(const std::string& name) const
    {
        // The result points into the vector, so adding a bone later may leave it dangling.
        for (const BoneData& bone : bones)
            if (bone.name == name)
                return &bone;
        return nullptr;
    }

    const SlotData* SkeletonData::findSlot(const std::string& name) const
    {
        for (const SlotData& slot : slots)
            if (slot.name == name)
                return &slot;
        return nullptr;
    }

    const Skin* SkeletonData::findSkin(const std::string& name) const
    {
        for (const auto& skin : skins)
            if (skin->getName() == name)
                return skin.get();
        return nullptr;
    }

    const Animation* SkeletonData::findAnimation(const std::string& name) const
    {
        for (const auto& animation : animations)
            if (animation->name == name)
                return animation.get();
        return nullptr;
    }

    void SkeletonData::computeKeyedMasks()
    {
        // assign sizes the masks and wipes earlier marks, so a second call starts afresh. With 3
        // bones and one animation rotating bone 2, rotateKeyed becomes false, false, true.
        rotateKeyed.assign(bones.size(), false);
        translateKeyed.assign(bones.size(), false);
        scaleKeyed.assign(bones.size(), false);
        attachmentKeyed.assign(slots.size(), false);
        for (const auto& animation : animations)
        {
            for (const BoneTimeline& t : animation->boneTimelines)
            {
                // The index is used unchecked: timelines must name bones and slots that exist.
                const size_t b = static_cast<size_t>(t.bone);
                switch (t.property)
                {
                case BoneProperty::Rotate: rotateKeyed[b] = true; break;
                case BoneProperty::Translate: translateKeyed[b] = true; break;
                case BoneProperty::Scale: scaleKeyed[b] = true; break;
                }
            }
            for (const AttachmentTimeline& t : animation->attachmentTimelines)
                attachmentKeyed[static_cast<size_t>(t.slot)] = true;
        }
    }
}
