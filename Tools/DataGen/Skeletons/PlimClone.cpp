// The hero's evil clone: a crimson jelly with angry brows. Track 0 idles, track 1
// fires (recoil and flash), track 2 raises and sweeps the cannon.
#include "Generator.h"
#include "Skeletons/JellyCreature.h"

namespace
{
    using namespace SkelGen;

    bool generateClone(const std::string& root)
    {
        const JellyLook look{Palette::CloneLight, Palette::CloneDark, hex(0x8a0f1f), true, false};
        SkelBuilder s;
        jellyRig(s, look, 180);
        jellyIdle(s, "AntiIdle");
        s.anim("AntiShot", 0.4f)
            .translate("gun", {{0, 0, 0}, {0.06f, -16, 0}, {0.3f, 0, 0}})
            .attach("flash", {{0, "flash"}, {0.12f, nullptr}});
        s.anim("AntiAim", 0.66f)
            .attach("gun", {{0, "cannon"}})
            .rotate("AimingBone", {{0, -12}, {0.33f, 8}, {0.66f, -12}});
        return writeSkeleton(root, {"clone_spine", "PlimClone.atlas", "PlimClone.json", "skel_plim_clone.png"},
                             jellyParts(look), s);
    }

    DataGen::Registration reg("skeleton: clone", &generateClone);
}
