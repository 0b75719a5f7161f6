#pragma once
// A posed slot: which attachment its bone shows now.
#include "Platform/Skeleton/SkeletonData.h"

#include <string>

namespace skel
{
    class Attachment;
    class Bone;

    class Slot
    {
    public:
        Slot(const SlotData& data, Bone& bone);

        const SlotData& data;
        Bone& bone;
        // The name is kept even when no skin resolves it, so a later skin change can.
        std::string attachmentName;
        const Attachment* attachment = nullptr;
    };
}
