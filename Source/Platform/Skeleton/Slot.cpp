/*
 * Binds a slot to its data and bone by reference, so both must outlive it.
 */
#include "Platform/Skeleton/Slot.h"

namespace skel
{
    Slot::Slot(const SlotData& slotData, Bone& slotBone) : data(slotData), bone(slotBone) {}
}
