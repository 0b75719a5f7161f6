#pragma once
// Numbered tracks, each playing one animation. Tracks apply in ascending order
// at full weight, so a higher track overrides what a lower one keys; switching
// the animation of a track is instant (no cross-fade).
#include <map>
#include <memory>
#include <string>

namespace skel
{
    class Animation;
    class Skeleton;
    class SkeletonData;

    // Held beside the state because the renderer owns one per skeleton; it only
    // names the data the state plays from.
    class AnimationStateData
    {
    public:
        explicit AnimationStateData(const SkeletonData& data);
        const SkeletonData& getSkeletonData() const { return data; }

    private:
        const SkeletonData& data;
    };

    struct TrackEntry
    {
        const Animation* animation = nullptr;
        bool loop = false;
        float trackTime = 0;  // seconds played, scaled by timeScale; never negative
        float timeScale = 1;  // 0 freezes the track, 2 plays it twice as fast

        // Looping: the time wrapped into the animation; otherwise held at its end.
        float animationTime() const;
        // A non-looping entry that reached its end (it keeps its last pose).
        bool isComplete() const;
    };

    class AnimationState
    {
    public:
        explicit AnimationState(const AnimationStateData& data);
        ~AnimationState();

        // A new entry (time 0, time scale 1) replaces the track's; null, and
        // nothing changes, for a negative track or a missing animation.
        TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
        TrackEntry* setAnimation(int track, const std::string& animationName, bool loop);
        void clearTrack(int track);
        void clearTracks();
        // The entry playing on a track, or null.
        TrackEntry* getCurrent(int track) const;
        // One more than the highest track in use, 0 when none plays.
        int tracksCount() const;

        void update(float deltaSeconds);
        // Resets what any animation keys to the setup pose, then applies every track.
        void apply(Skeleton& skeleton) const;

        const AnimationStateData& getData() const { return data; }

    private:
        const AnimationStateData& data;
        std::map<int, std::unique_ptr<TrackEntry>> tracks;  // ordered; any track number works
    };
}
