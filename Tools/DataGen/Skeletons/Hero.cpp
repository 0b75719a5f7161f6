// The hero, Plim: a green-cyan jelly with three tracks (body, health overlay, aiming cannon).
#include "Generator.h"
#include "Skeletons/JellyCreature.h"

namespace
{
    using namespace SkelGen;

    bool generateHero(const std::string& root)
    {
        const JellyLook look{Palette::JellyLight, Palette::JellyDark};
        SkelBuilder s;
        // Gameplay writes the aiming bone every frame, so its setup rotation only matters in the editor.
        jellyRig(s, look, 180);
        s.region("Plim", "body", "body", 0, 80);
        jellyIdle(s, "Idle");
        jellyBodyAnimations(s);
        // Track 1 flashes the hurt overlay; at time 0 it shows nothing, so a frozen track is invisible.
        s.anim("Health", 0.4f).attach("glow", {{0, nullptr}, {0.1f, "hurt"}, {0.2f, nullptr}, {0.3f, "hurt"}});
        jellyAimShot(s, "Aim Shot", "cannon", 0.55f);
        jellyAimShot(s, "Aim Powerful Shot", "cannon_charged", 1.38f);
        return writeSkeleton(root, {"plim_spine", "Plim.atlas", "Plim.json", "skel_plim.png"}, jellyParts(look), s);
    }

    DataGen::Registration reg("skeleton: hero", &generateHero);
}
