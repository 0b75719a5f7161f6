#pragma once
// Everything read from one skeleton file: the setup pose, the skins and the
// animations. Shared, read-only, by every Skeleton and AnimationState made from it.
#include <memory>
#include <string>
#include <vector>

namespace skel
{
    class Animation;
    class Skin;

    struct BoneData
    {
        std::string name;
        int index = 0;
        int parent = -1;  // index of an earlier bone, -1 for the root
        float x = 0;
        float y = 0;
        float rotation = 0;  // degrees, counter-clockwise
        float scaleX = 1;
        float scaleY = 1;
    };

    struct SlotData
    {
        std::string name;
        int index = 0;
        int bone = 0;
        std::string attachment;  // setup attachment name, empty for none
    };

    class SkeletonData
    {
    public:
        SkeletonData();
        ~SkeletonData();
        SkeletonData(const SkeletonData&) = delete;
        SkeletonData& operator=(const SkeletonData&) = delete;

        const BoneData* findBone(const std::string& name) const;
        const SlotData* findSlot(const std::string& name) const;
        const Skin* findSkin(const std::string& name) const;
        const Animation* findAnimation(const std::string& name) const;

        // Marks every bone property and slot attachment that some animation keys;
        // the animation state resets exactly these to the setup pose before applying.
        void computeKeyedMasks();

        std::vector<BoneData> bones;
        std::vector<SlotData> slots;
        std::vector<std::unique_ptr<Skin>> skins;
        const Skin* defaultSkin = nullptr;  // the skin named "default", if any
        std::vector<std::unique_ptr<Animation>> animations;

        std::vector<bool> rotateKeyed;      // per bone
        std::vector<bool> translateKeyed;   // per bone
        std::vector<bool> scaleKeyed;       // per bone
        std::vector<bool> attachmentKeyed;  // per slot
    };
}
