// The sticky jelly as a skeleton: the clone's projectile shows the setup pose
// (its default skin, clone-coloured); level jellies wear the skin "Jelly".
// "contact", "idle" and "shooting" key the same bones, since they stack on tracks.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // The lambda captures the colours by value, because it is run after this function has
    // returned.
    Part blob(const std::string& name, Rgba light, Rgba dark)
    {
        return {name, 130, 100, [=](Pen& p) {
                    p.draw(unite(ellipse(0, 4, 58, 40), roundRect(0, -20, 60, 22, 20)), gradient(light, dark, 4, 0.9f));
                    p.draw(circle(26, 14, 6), solid(withAlpha(Palette::White, 0.5f), 0));
                    p.draw(circle(-30, -14, 4), solid(withAlpha(Palette::White, 0.4f), 0));
                }};
    }

    bool generateJelly(const std::string& root)
    {
        const std::vector<Part> parts = {blob("jelly_clone", Palette::CloneLight, Palette::CloneDark),
                                         blob("jelly_plim", Palette::JellyLight, Palette::JellyDark)};
        SkelBuilder s;
        s.bone("root", "").bone("blob", "root");
        s.slot("blob", "blob", "jelly");
        // Both skins fill the same slot under the same attachment name, "jelly", and differ just
        // in the picture given last. The slot's setup attachment therefore resolves in either
        // skin, and the animations need no variant per skin.
        s.region("default", "blob", "jelly", 0, 0, 0, "jelly_clone");
        s.region("Jelly", "blob", "jelly", 0, 0, 0, "jelly_plim");
        // A damped squash: wide and flat on impact, tall at 0.1 s, slightly flat at 0.2 s, then
        // back to the setup pose, so the idle can follow without a jump.
        s.anim("contact", 0.3f)
            .scale("blob", {{0, 1.3f, 0.7f}, {0.1f, 0.85f, 1.15f}, {0.2f, 1.08f, 0.94f}, {0.3f, 1, 1}})
            .translate("blob", {{0, 0, -6}, {0.1f, 0, 4}, {0.3f, 0, 0}});
        // The single zero key keeps the blob in place, so an offset from "contact" or "shooting"
        // does not linger under the idle.
        s.anim("idle", 1.6f)
            .scale("blob", wave2(1.6f, 1, 0.04f, 0, 1, -0.04f, 0))
            .translate("blob", {{0, 0, 0}});
        s.anim("shooting", 0.4f)
            .scale("blob", wave2(0.4f, 1.05f, 0.08f, 0, 0.95f, -0.08f, 0, 8))
            .translate("blob", wave2(0.4f, 0, 0, 0, 0, 3, 0.25f, 8));
        return writeSkeleton(root, {"plim_spine/jelly", "skeletonhalf.atlas", "skeleton.json", "skel_sticky_jelly.png"},
                             parts, s);
    }

    DataGen::Registration reg("skeleton: sticky jelly", &generateJelly);
}
