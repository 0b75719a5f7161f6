#pragma once
#include <memory>
#include <string>

namespace Engine
{
    class GameObject;
}

// What the hero's animation drivers ask of a skeleton: animations on numbered tracks,
// a track's speed and a bone's rotation. A missing animation, track entry or bone is
// passed over. Made over the object's skeleton renderable; tests put a recording one in.
class SkeletonTracks
{
public:
    virtual ~SkeletonTracks() = default;

    // Whether the skeleton's files were read.
    virtual bool Loaded() const = 0;
    // The animation last set on track 0 or last played.
    virtual std::string Current() const = 0;
    virtual void Set(int track, const std::string& name, bool loop) = 0;
    // Looping, each call on the next free track.
    virtual void Play(const std::string& name) = 0;
    virtual void Clear(int track) = 0;
    virtual void SetTimeScale(int track, float scale) = 0;
    virtual void SetBoneRotation(const std::string& bone, float degrees) = 0;

    // Sets the animation on the track unless it is already the current one.
    void Start(int track, const std::string& name, bool loop)
    {
        if (Current() != name)
            Set(track, name, loop);
    }

    // The tracks of the object's skeleton, or none when it has no skeleton.
    static std::unique_ptr<SkeletonTracks> Of(Engine::GameObject* object);
    // Replaces Of (tests); none restores it.
    static std::unique_ptr<SkeletonTracks> (*factory)(Engine::GameObject* object);
};
