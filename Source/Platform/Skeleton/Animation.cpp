/*
 * Poses a skeleton at a given time by sampling keyed timelines. Bone values are blended between
 * the keys on either side and set relative to the bone's data, so applying the same time again
 * gives the same bone pose. Attachments switch at their keys without blending. Keys must be sorted
 * by time, because the lookup is a binary search.
 */
#include "Platform/Skeleton/Animation.h"

#include "Platform/Skeleton/Bone.h"
#include "Platform/Skeleton/Skeleton.h"
#include "Platform/Skeleton/Slot.h"

#include <algorithm>
#include <cmath>

namespace skel
{
    namespace
    {
        // Wraps an angle difference into [-180, 180).
        float shortestTurn(float degrees)
        {
            // From 170 to -170 the difference is -340, which wraps to 20, so the bone turns 20
            // degrees and not almost a full circle. fmod keeps the sign of its input, hence the
            // correction below.
            float wrapped = std::fmod(degrees + 180.0f, 360.0f);
            if (wrapped < 0)
                wrapped += 360.0f;
            return wrapped - 180.0f;
        }

        // Index of the last key with time <= t, or -1 before the first key.
        template <typename Key>
        int keyAtOrBefore(const std::vector<Key>& keys, float t)
        {
            const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                                [](float time, const Key& key) { return time < key.time; });
            return static_cast<int>(after - keys.begin()) - 1;
        }
    }

    void BoneTimeline::sample(float time, float& outX, float& outY) const
    {
        if (keys.empty())
        {
            // Values that change nothing in apply: scale is multiplied in, the others are added.
            outX = property == BoneProperty::Scale ? 1.0f : 0.0f;
            outY = outX;
            return;
        }
        const int i = keyAtOrBefore(keys, time);
        // Before the first key its value holds, with no blend from the bone's own pose.
        if (i < 0)
        {
            outX = keys.front().x;
            outY = keys.front().y;
            return;
        }
        const BoneKey& from = keys[static_cast<size_t>(i)];
        // The last key and stepped keys hold their value.
        if (static_cast<size_t>(i) + 1 >= keys.size() || from.stepped)
        {
            outX = from.x;
            outY = from.y;
            return;
        }
        const BoneKey& to = keys[static_cast<size_t>(i) + 1];
        const float span = to.time - from.time;
        // Halfway from a key at 1.0 to one at 3.0, time 2.0 gives k 0.5.
        const float k = span > 0 ? (time - from.time) / span : 1.0f;
        if (property == BoneProperty::Rotate)
            outX = from.x + shortestTurn(to.x - from.x) * k;
        else
            outX = from.x + (to.x - from.x) * k;
        outY = from.y + (to.y - from.y) * k;
    }

    void BoneTimeline::apply(Skeleton& skeleton, float time) const
    {
        Bone& target = *skeleton.bones[static_cast<size_t>(bone)];
        float vx = 0, vy = 0;
        sample(time, vx, vy);
        // Rotation uses only the first value.
        switch (property)
        {
        case BoneProperty::Rotate: target.rotation = target.data.rotation + vx; break;
        case BoneProperty::Translate:
            target.x = target.data.x + vx;
            target.y = target.data.y + vy;
            break;
        case BoneProperty::Scale:
            target.scaleX = target.data.scaleX * vx;
            target.scaleY = target.data.scaleY * vy;
            break;
        }
    }

    void AttachmentTimeline::apply(Skeleton& skeleton, float time) const
    {
        const int i = keyAtOrBefore(keys, time);
        // Before the first key the slot keeps the attachment it has.
        if (i < 0)
            return;
        const AttachmentKey& key = keys[static_cast<size_t>(i)];
        // A key without a name passes on an empty string.
        skeleton.setAttachment(*skeleton.slots[static_cast<size_t>(slot)], key.name ? *key.name : std::string());
    }

    // Bones and slots without a timeline keep their present state, so poses from an earlier
    // animation stay on them.
    void Animation::apply(Skeleton& skeleton, float time) const
    {
        for (const BoneTimeline& timeline : boneTimelines)
            timeline.apply(skeleton, time);
        for (const AttachmentTimeline& timeline : attachmentTimelines)
            timeline.apply(skeleton, time);
    }
}
