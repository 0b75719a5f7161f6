// The hero's allies (the tutorial's NPC and the level's living and fallen allies):
// blue jellies with a helmet.
#include "Generator.h"
#include "Skeletons/JellyCreature.h"

namespace
{
    using namespace SkelGen;

    // Builds the ally's skeleton on the shared jelly rig and adds the animations it needs beyond
    // the common idle. The rig comes first, because the animations key bones and slots that it
    // creates. The same look then goes to the rig and to the picture list, so both describe one
    // creature.
    bool generateAlly(const std::string& root)
    {
        const JellyLook look{Palette::AllyLight, Palette::AllyDark, Palette::Outline, false, true};
        SkelBuilder s;
        jellyRig(s, look, 180);
        jellyIdle(s, "Idle");
        // Three bursts per loop, the cannon sweeping a little.
        s.anim("Crossfire3", 0.9f)
            .attach("gun", {{0, "cannon"}})
            .rotate("AimingBone", wave(0.9f, 0, 6, 0, 6))
            .translate("gun", {{0, 0, 0}, {0.05f, -12, 0}, {0.3f, 0, 0}, {0.35f, -12, 0}, {0.6f, 0, 0},
                               {0.65f, -12, 0}, {0.9f, 0, 0}})
            .attach("flash", {{0, "flash"}, {0.1f, nullptr}, {0.3f, "flash"}, {0.4f, nullptr}, {0.6f, "flash"},
                              {0.7f, nullptr}})
            .translate("move", {{0, 4, 0}, {0.3f, 4, 0}, {0.35f, 8, 0}, {0.9f, 4, 0}})
            .attach("eyes", {{0, "eyes"}})
            .attach("mouth", {{0, "mouth_open"}});
        // The body is held about 1.35 wide and 0.36 high, a flattened puddle that still breathes
        // slightly. The feet slide 26 units outwards to stay visible beside it, and the hurt glow
        // blinks once, from 0.8 to 1.0 s.
        s.anim("Dying", 1.6f)
            .scale("body", wave2(1.6f, 1.35f, 0.03f, 0, 0.36f, 0.04f, 0.25f, 8))
            .translate("foot_front", {{0, -26, -4}})
            .translate("foot_back", {{0, 26, -4}})
            .attach("eyes", {{0, "eyes_closed"}})
            .attach("mouth", {{0, nullptr}})
            .attach("glow", {{0, nullptr}, {0.8f, "hurt"}, {1.0f, nullptr}});
        return writeSkeleton(root, {"plim_spine/ally", "PlimAlly.atlas", "PlimAlly.json", "skel_plim_ally.png"},
                             jellyParts(look), s);
    }

    DataGen::Registration reg("skeleton: ally", &generateAlly);
}
