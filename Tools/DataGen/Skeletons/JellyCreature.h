#pragma once
// The jelly blob with eyes that the hero, its allies and its evil clone share:
// pictures and the bones, slots and track-0 animations common to all three.
#include "Skeletons/SkeletonWriter.h"

namespace SkelGen
{
    struct JellyLook
    {
        Rgba light;
        Rgba dark;
        Rgba pupil = Palette::Outline;
        bool angryBrows = false;  // the clone
        bool helmet = false;      // allies
    };

    std::vector<Part> jellyParts(const JellyLook& look);

    // Bones root > move (translated only) > body (squashed, pivot at the feet) > face,
    // and move > AimingBone > gun > muzzle, so aiming never inherits a rotation.
    void jellyRig(SkelBuilder& s, const JellyLook& look, float aimSetupRotation);

    // Body animations keyed on track 0: breathing, running both ways, jumping,
    // falling, shooting, hurt, dying and recharging.
    void jellyIdle(SkelBuilder& s, const std::string& name);
    void jellyBodyAnimations(SkelBuilder& s);
    // A short shot of the cannon: shown, recoil, muzzle flash (keys gun, flash).
    void jellyAimShot(SkelBuilder& s, const std::string& name, const char* cannon, float duration);
}
