#pragma once
// A posed bone: its local values (animations and gameplay write them) and the
// world matrix computed from them and its parent's.
#include "Platform/Skeleton/SkeletonData.h"

namespace skel
{
    class Bone
    {
    public:
        Bone(const BoneData& data, Bone* parent);

        void setToSetupPose();
        // Parents must be updated first (the skeleton walks its bones in order).
        void updateWorldTransform();
        void localToWorld(float localX, float localY, float& worldOutX, float& worldOutY) const;
        // Direction of the bone's x axis in skeleton space, degrees.
        float getWorldRotationX() const;

        const BoneData& data;
        Bone* const parent;

        float x = 0;
        float y = 0;
        float rotation = 0;  // degrees; gameplay writes this for aiming bones
        float scaleX = 1;
        float scaleY = 1;

        float a = 1;
        float b = 0;
        float c = 0;
        float d = 1;
        float worldX = 0;
        float worldY = 0;
    };
}
