/*
 * Moves numbered playback tracks forward in time and writes their animations onto a skeleton.
 * update advances the track clocks; apply turns each clock into a time inside the animation,
 * returns keyed values to the setup pose and lets the tracks write over them. Neither computes
 * bone world matrices, so those must be updated after apply. Tracks own their entries but only
 * point at animations, which must outlive them.
 */
#include "Platform/Skeleton/AnimationState.h"

#include "Platform/Skeleton/Animation.h"
#include "Platform/Skeleton/Bone.h"
#include "Platform/Skeleton/Skeleton.h"
#include "Platform/Skeleton/SkeletonData.h"
#include "Platform/Skeleton/Slot.h"

#include <algorithm>
#include <cmath>

namespace skel
{
    AnimationStateData::AnimationStateData(const SkeletonData& skeletonData) : data(skeletonData) {}

    float TrackEntry::animationTime() const
    {
        const float duration = animation ? animation->duration : 0.0f;
        if (duration <= 0)
            return 0;
        // With duration 2, a trackTime of 5 gives 1 and a trackTime of 4 gives 0, so a loop wraps
        // before showing its exact end time.
        if (loop)
            return std::fmod(trackTime, duration);
        return std::min(trackTime, duration);
    }

    bool TrackEntry::isComplete() const
    {
        return !loop && animation && trackTime >= animation->duration;
    }

    AnimationState::AnimationState(const AnimationStateData& stateData) : data(stateData) {}

    AnimationState::~AnimationState() = default;

    TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop)
    {
        if (track < 0 || !animation)
            return nullptr;
        auto entry = std::make_unique<TrackEntry>();
        entry->animation = animation;
        entry->loop = loop;
        TrackEntry* result = entry.get();
        // This destroys the track's previous entry, so pointers to it from setAnimation or
        // getCurrent dangle afterwards.
        tracks[track] = std::move(entry);
        return result;
    }

    TrackEntry* AnimationState::setAnimation(int track, const std::string& animationName, bool loop)
    {
        return setAnimation(track, data.getSkeletonData().findAnimation(animationName), loop);
    }

    void AnimationState::clearTrack(int track) { tracks.erase(track); }

    void AnimationState::clearTracks() { tracks.clear(); }

    TrackEntry* AnimationState::getCurrent(int track) const
    {
        const auto found = tracks.find(track);
        return found == tracks.end() ? nullptr : found->second.get();
    }

    // Gaps count: with tracks 0 and 3 in use this is 4, and getCurrent returns null for 1 and 2.
    int AnimationState::tracksCount() const { return tracks.empty() ? 0 : tracks.rbegin()->first + 1; }

    void AnimationState::update(float deltaSeconds)
    {
        if (!std::isfinite(deltaSeconds))
            return;
        // A negative step or time scale rewinds, stopping at 0.
        for (auto& [track, entry] : tracks)
            entry->trackTime = std::max(0.0f, entry->trackTime + deltaSeconds * entry->timeScale);
    }

    void AnimationState::apply(Skeleton& skeleton) const
    {
        const SkeletonData& skeletonData = skeleton.getData();
        // Timelines index bones and slots of their own data only.
        if (&skeletonData != &data.getSkeletonData())
            return;
        // Values left by a replaced animation would otherwise linger. What no mask marks is
        // untouched, so gameplay writes there survive; an index beyond the mask counts as not
        // keyed.
        const auto keyed = [](const std::vector<bool>& mask, size_t i) { return i < mask.size() && mask[i]; };
        for (size_t i = 0; i < skeleton.bones.size(); ++i)
        {
            Bone& bone = *skeleton.bones[i];
            if (keyed(skeletonData.rotateKeyed, i))
                bone.rotation = bone.data.rotation;
            if (keyed(skeletonData.translateKeyed, i))
            {
                bone.x = bone.data.x;
                bone.y = bone.data.y;
            }
            if (keyed(skeletonData.scaleKeyed, i))
            {
                bone.scaleX = bone.data.scaleX;
                bone.scaleY = bone.data.scaleY;
            }
        }
        for (size_t i = 0; i < skeleton.slots.size(); ++i)
            if (keyed(skeletonData.attachmentKeyed, i))
                skeleton.setAttachment(*skeleton.slots[i], skeleton.slots[i]->data.attachment);

        for (const auto& [track, entry] : tracks)
            entry->animation->apply(skeleton, entry->animationTime());
    }
}
