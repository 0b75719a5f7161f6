#pragma once
// One posed instance of a skeleton: its bones, its slots in draw order and the
// skin it wears.
#include <memory>
#include <string>
#include <vector>

namespace skel
{
    class Attachment;
    class Bone;
    class Skin;
    class SkeletonData;
    class Slot;

    class Skeleton
    {
    public:
        explicit Skeleton(const SkeletonData& data);
        ~Skeleton();
        Skeleton(const Skeleton&) = delete;
        Skeleton& operator=(const Skeleton&) = delete;

        const SkeletonData& getData() const { return data; }

        Bone* findBone(const std::string& name) const;
        Slot* findSlot(const std::string& name) const;

        // Wearing the same skin again does nothing; another skin re-resolves the
        // attachment every slot names now.
        void setSkin(const Skin* skin);
        // False, and nothing changes, when the data has no skin of that name.
        bool setSkin(const std::string& name);
        const Skin* getSkin() const { return skin; }

        // The current skin first, then the default skin; null when neither has it.
        const Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
        // An empty name empties the slot.
        void setAttachment(Slot& slot, const std::string& attachmentName);

        void setToSetupPose();
        void setBonesToSetupPose();
        void setSlotsToSetupPose();
        void updateWorldTransform();

        std::vector<std::unique_ptr<Bone>> bones;  // parents before children
        std::vector<std::unique_ptr<Slot>> slots;  // setup order
        std::vector<Slot*> drawOrder;              // back to front

    private:
        const SkeletonData& data;
        const Skin* skin = nullptr;
    };
}
