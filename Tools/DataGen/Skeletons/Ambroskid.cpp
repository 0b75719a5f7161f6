// The mother's exploding children: small termites that fall, scuttle and swell red.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Draws a small termite and writes it out as a skeleton with three short animations. The drawn
    // parts are matched by name to the pictures the slots show, so a renamed part must be renamed
    // in the rig and in the animation keys too. A shared leg helper starts each animation, and the
    // body keys are chained onto it.
    std::vector<Part> parts()
    {
        using namespace Palette;
        return {
            {"kid_body", 110, 80, [](Pen& p) {
                 p.draw(unite(ellipse(16, 0, 36, 28), ellipse(-26, 4, 22, 20)), gradient(hex(0xf1d3a8), hex(0xc08a5a), 3, 0.6f));
                 p.draw(circle(-32, 8, 6), solid(White, 2));
                 p.draw(circle(-34, 8, 3), solid(Outline, 0));
             }},
            {"kid_hot", 110, 80, [](Pen& p) {
                 // Same two ellipses as the normal body, so swapping the pictures changes colour
                 // and eye without moving the outline.
                 p.draw(unite(ellipse(16, 0, 36, 28), ellipse(-26, 4, 22, 20)), gradient(Yellow, Danger, 3, 0.6f));
                 p.draw(capsule(-38, 2, -28, 12, 2.5f), solid(Outline, 0));
                 p.draw(capsule(-38, 12, -28, 2, 2.5f), solid(Outline, 0));
             }},
            {"kid_leg", 16, 36, [](Pen& p) { p.draw(capsule(0, 12, 0, -12, 4.5f), solid(hex(0x6e3a22), 2.5f)); }},
        };
    }

    bool generateKid(const std::string& root)
    {
        SkelBuilder s;
        s.bone("root", "").bone("body", "root", 0, 40).bone("leg1", "body", -20, -20).bone("leg2", "body", 4, -20)
            .bone("leg3", "body", 28, -20);
        // The picture sits 8 units below its bone, so a leg swings from near its top instead of
        // its middle.
        for (const char* leg : {"leg1", "leg2", "leg3"})
            s.slot(leg, leg, "kid_leg").region("default", leg, "kid_leg", 0, -8);
        s.slot("body", "body", "kid_body").region("default", "body", "kid_body").region("default", "body", "kid_hot");
        // Phases of 0, 0.5 and 0.25 keep the three legs out of step. The period passed in must
        // equal the animation's length, or the swing jumps when the loop restarts.
        const auto legs = [](AnimBuilder a, float period, float amp) {
            return a.rotate("leg1", wave(period, 0, amp, 0, 8)).rotate("leg2", wave(period, 0, amp, 0.5f, 8))
                .rotate("leg3", wave(period, 0, amp, 0.25f, 8));
        };
        // The single keys at time 0 hold the body at its rest size, place and picture, so no
        // swelling is carried over from Exploding.
        legs(s.anim("Falling", 0.3f), 0.3f, 40).rotate("body", {{0, -15}}).scale("body", {{0, 1, 1}})
            .translate("body", {{0, 0, 0}}).attach("body", {{0, "kid_body"}});
        legs(s.anim("Walk", 0.36f), 0.36f, 30).rotate("body", wave(0.36f, 0, 3, 0, 6)).scale("body", {{0, 1, 1}})
            .translate("body", wave2(0.36f, 0, 0, 0, 3, 3, 0, 6)).attach("body", {{0, "kid_body"}});
        // The body swells to 1.3 at 0.2 s and shrinks back by 0.4 s, while the hot and normal
        // pictures alternate every 0.1 s.
        legs(s.anim("Exploding", 0.4f), 0.4f, 50).rotate("body", {{0, 0}})
            .scale("body", {{0, 1, 1}, {0.2f, 1.3f, 1.3f}, {0.4f, 1, 1}})
            .translate("body", {{0, 0, 0}, {0.1f, 3, 0}, {0.2f, -3, 0}, {0.3f, 3, 0}, {0.4f, 0, 0}})
            .attach("body", {{0, "kid_hot"}, {0.1f, "kid_body"}, {0.2f, "kid_hot"}, {0.3f, "kid_body"}});
        return writeSkeleton(root, {"termita_spine", "Ambroskid.atlas", "Ambroskid.json", "skel_ambroskid.png"}, parts(), s);
    }

    DataGen::Registration reg("skeleton: termite child", &generateKid);
}
