/*
 * Builds a bone's world matrix from its local values and its parent's matrix, and maps bone-local
 * points through it. Changing local values, even by returning to the setup pose, leaves the matrix
 * stale until updateWorldTransform runs.
 */
#include "Platform/Skeleton/Bone.h"

#include <cmath>

namespace skel
{
    namespace
    {
        constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
    }

    Bone::Bone(const BoneData& boneData, Bone* parentBone) : data(boneData), parent(parentBone)
    {
        setToSetupPose();
    }

    void Bone::setToSetupPose()
    {
        x = data.x;
        y = data.y;
        rotation = data.rotation;
        scaleX = data.scaleX;
        scaleY = data.scaleY;
    }

    void Bone::updateWorldTransform()
    {
        const float r = rotation * DegreesToRadians;
        const float cosR = std::cos(r);
        const float sinR = std::sin(r);
        // a, c is where the x axis lands and b, d the y axis: 90 degrees with scaleX 2 gives la =
        // 0, lc = 2.
        const float la = cosR * scaleX;
        const float lb = -sinR * scaleY;
        const float lc = sinR * scaleX;
        const float ld = cosR * scaleY;
        if (!parent)
        {
            a = la;
            b = lb;
            c = lc;
            d = ld;
            worldX = x;
            worldY = y;
            return;
        }
        const Bone& p = *parent;
        a = p.a * la + p.b * lc;
        b = p.a * lb + p.b * ld;
        c = p.c * la + p.d * lc;
        d = p.c * lb + p.d * ld;
        // The parent's matrix turns and scales the offset: under a parent rotated 90 degrees, x =
        // 10 moves the child 10 along world y.
        worldX = p.a * x + p.b * y + p.worldX;
        worldY = p.c * x + p.d * y + p.worldY;
    }

    void Bone::localToWorld(float localX, float localY, float& worldOutX, float& worldOutY) const
    {
        worldOutX = a * localX + b * localY + worldX;
        worldOutY = c * localX + d * localY + worldY;
    }

    // Ranges from -180 to 180; a negative scaleX turns it by half a circle.
    float Bone::getWorldRotationX() const { return std::atan2(c, a) / DegreesToRadians; }
}
