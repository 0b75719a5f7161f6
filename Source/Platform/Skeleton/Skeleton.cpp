/*
 * Builds bones and slots from shared skeleton data and keeps each slot's attachment in step with
 * the skin worn. A slot holds both an attachment name and the attachment it resolves to; a change
 * of skin repeats the lookup by name, and a change of name looks in the current skin. The data is
 * held by reference and the skin by plain pointer, so both must outlive the skeleton.
 */
#include "Platform/Skeleton/Skeleton.h"

#include "Platform/Skeleton/Bone.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/Skin.h"
#include "Platform/Skeleton/Slot.h"

namespace skel
{
    Skeleton::Skeleton(const SkeletonData& skeletonData) : data(skeletonData)
    {
        bones.reserve(data.bones.size());
        for (const BoneData& boneData : data.bones)
        {
            // A parent's index is below its child's, so the parent is already built. The bones sit
            // behind unique_ptr, so these raw pointers survive growth of the vector.
            Bone* parent = boneData.parent >= 0 ? bones[static_cast<size_t>(boneData.parent)].get() : nullptr;
            bones.push_back(std::make_unique<Bone>(boneData, parent));
        }
        slots.reserve(data.slots.size());
        for (const SlotData& slotData : data.slots)
        {
            slots.push_back(std::make_unique<Slot>(slotData, *bones[static_cast<size_t>(slotData.bone)]));
            // This gives drawOrder its full length, which setSlotsToSetupPose relies on when it
            // assigns by index.
            drawOrder.push_back(slots.back().get());
        }
        setSlotsToSetupPose();
        updateWorldTransform();
    }

    // Defined here, where Bone and Slot are complete types, as unique_ptr needs to delete them.
    Skeleton::~Skeleton() = default;

    Bone* Skeleton::findBone(const std::string& name) const
    {
        for (const auto& bone : bones)
            if (bone->data.name == name)
                return bone.get();
        return nullptr;
    }

    Slot* Skeleton::findSlot(const std::string& name) const
    {
        for (const auto& slot : slots)
            if (slot->data.name == name)
                return slot.get();
        return nullptr;
    }

    void Skeleton::setSkin(const Skin* newSkin)
    {
        if (newSkin == skin)
            return;
        skin = newSkin;
        // A name that neither skin knows leaves the slot without an attachment but keeps the name,
        // so a later skin can still supply it.
        for (const auto& slot : slots)
            slot->attachment = slot->attachmentName.empty()
                                   ? nullptr
                                   : getAttachment(slot->data.index, slot->attachmentName);
    }

    bool Skeleton::setSkin(const std::string& name)
    {
        const Skin* found = data.findSkin(name);
        if (!found)
            return false;
        setSkin(found);
        return true;
    }

    const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const
    {
        // The current skin may cover just some slots; what it lacks falls through to the default
        // skin.
        if (skin)
            if (const Attachment* found = skin->getAttachment(slotIndex, attachmentName))
                return found;
        return data.defaultSkin ? data.defaultSkin->getAttachment(slotIndex, attachmentName) : nullptr;
    }

    void Skeleton::setAttachment(Slot& slot, const std::string& attachmentName)
    {
        // The same name is looked up again if it resolved to nothing before; a name already
        // resolved, or a slot already empty, needs no work.
        if (slot.attachmentName == attachmentName && (slot.attachment || attachmentName.empty()))
            return;
        slot.attachmentName = attachmentName;
        slot.attachment = attachmentName.empty() ? nullptr : getAttachment(slot.data.index, attachmentName);
    }

    void Skeleton::setToSetupPose()
    {
        setBonesToSetupPose();
        setSlotsToSetupPose();
    }

    void Skeleton::setBonesToSetupPose()
    {
        for (const auto& bone : bones)
            bone->setToSetupPose();
    }

    void Skeleton::setSlotsToSetupPose()
    {
        for (size_t i = 0; i < slots.size(); ++i)
        {
            // Restores the draw order as well as the attachments, undoing any reordering.
            drawOrder[i] = slots[i].get();
            setAttachment(*slots[i], slots[i]->data.attachment);
        }
    }

    void Skeleton::updateWorldTransform()
    {
        // Bones run parents first, so a parent is brought up to date before its children.
        for (const auto& bone : bones)
            bone->updateWorldTransform();
    }
}
