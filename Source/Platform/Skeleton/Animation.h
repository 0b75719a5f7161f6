#pragma once
// Keyed changes of bone rotation, translation and scale and of slot attachments
// over time. Values are offsets from the setup pose.
#include <optional>
#include <string>
#include <vector>

namespace skel
{
    class Skeleton;

    enum class BoneProperty
    {
        Rotate,     // degrees added to the setup rotation
        Translate,  // added to the setup x, y
        Scale       // multiplies the setup scale
    };

    struct BoneKey
    {
        float time = 0;
        float x = 0;  // the rotation for Rotate
        float y = 0;
        bool stepped = false;  // hold this value until the next key
    };

    struct BoneTimeline
    {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<BoneKey> keys;  // times never decrease

        // Before the first key the first value, after the last the last value;
        // rotations turn the short way round.
        void sample(float time, float& x, float& y) const;
        void apply(Skeleton& skeleton, float time) const;
    };

    struct AttachmentKey
    {
        float time = 0;
        std::optional<std::string> name;  // none empties the slot
    };

    struct AttachmentTimeline
    {
        int slot = 0;
        std::vector<AttachmentKey> keys;

        // Before the first key the slot is left as it is.
        void apply(Skeleton& skeleton, float time) const;
    };

    class Animation
    {
    public:
        // Poses the keyed properties at a time in seconds inside the animation.
        void apply(Skeleton& skeleton, float time) const;

        std::string name;
        float duration = 0;
        std::vector<BoneTimeline> boneTimelines;
        std::vector<AttachmentTimeline> attachmentTimelines;
    };
}
