// The spawning mother: a termite queen with a swollen abdomen. Her skin
// "Ambrosia" paints the abdomen gold; the default skin alone still looks whole.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    Part abdomen(const std::string& name, Rgba light, Rgba dark, Rgba stripe)
    {
        // The drawing closure is kept in the Part and runs after this function has returned, so it
        // copies the three colours; references to them would dangle.
        return {name, 260, 180, [=](Pen& p) {
                    p.draw(ellipse(0, 0, 120, 80), gradient(light, dark, 4, 0.6f));
                    // The stripes run from -90 to 90, past the body, and are cut by an ellipse of
                    // 118 by 78 so that they end just inside the 120 by 80 outline.
                    for (float x : {-60.0f, -20.0f, 20.0f, 60.0f})
                        p.draw(intersect(capsule(x, -90, x, 90, 6), ellipse(0, 0, 118, 78)), solid(stripe, 0));
                }};
    }

    std::vector<Part> parts()
    {
        using namespace Palette;
        // The regions find their pictures by these names. Both abdomens share one shape and size,
        // so changing the skin recolours the body without moving its edge.
        return {
            abdomen("abdomen", hex(0xf1d3a8), hex(0xc08a5a), hex(0xa06a40)),
            abdomen("abdomen_ambrosia", hex(0xffe9a0), Gold, hex(0xb07a1a)),
            {"thorax", 120, 100, [](Pen& p) { p.draw(ellipse(0, 0, 52, 40), gradient(hex(0xb0704a), hex(0x6e3a22), 4, 0.4f)); }},
            {"head", 110, 100, [](Pen& p) {
                 p.draw(ellipse(0, 0, 46, 40), gradient(hex(0xb0704a), hex(0x6e3a22), 4, 0.4f));
                 p.draw(circle(-18, 8, 10), solid(White, 3));
                 p.draw(circle(-22, 8, 5), solid(Outline, 0));
                 p.draw(polygon({-40, -20, -56, -36, -34, -30}), solid(hex(0x4a2414), 3));
             }},
            {"head_hurt", 110, 100, [](Pen& p) {
                 // The same ellipse as the plain head, so swapping the two attachments in an
                 // animation does not shift the outline.
                 p.draw(ellipse(0, 0, 46, 40), gradient(hex(0xd08a6a), hex(0x8e4a32), 4, 0.4f));
                 p.draw(capsule(-28, -2, -8, 18, 3.5f), solid(Outline, 0));
                 p.draw(capsule(-28, 18, -8, -2, 3.5f), solid(Outline, 0));
             }},
            {"leg", 24, 70, [](Pen& p) { p.draw(capsule(0, 28, 0, -28, 7), solid(hex(0x6e3a22), 3)); }},
            {"antenna", 24, 80, [](Pen& p) { p.draw(capsule(0, -32, 0, 32, 4), solid(hex(0x4a2414), 2)); }},
        };
    }

    bool generateMother(const std::string& root)
    {
        SkelBuilder s;
        // Offsets are relative to the parent: the head ends up at -40 - 80 = -120 across and 70 +
        // 20 = 90 up. A parent has to be added before its children.
        s.bone("root", "").bone("thorax", "root", -40, 70).bone("abdomen", "thorax", 130, 20)
            .bone("head", "thorax", -80, 20).bone("antenna", "head", -10, 40, 30)
            .bone("leg1", "thorax", -30, -40).bone("leg2", "thorax", 10, -40).bone("leg3", "thorax", 50, -40);
        // Spine draws slots in the order they are listed, so the legs lie behind the body and the
        // head, added last, lies in front.
        for (const char* leg : {"leg1", "leg2", "leg3"})
            s.slot(leg, leg, "leg");
        s.slot("abdomen", "abdomen", "abdomen").slot("thorax", "thorax", "thorax").slot("antenna", "antenna", "antenna")
            .slot("head", "head", "head");
        const std::string d = "default";
        for (const char* leg : {"leg1", "leg2", "leg3"})
            s.region(d, leg, "leg");
        // The gold picture sits in the same slot under the same attachment name, so the animations
        // need no knowledge of the skin. The antenna picture is raised by 30 to put its lower end
        // at the bone, which makes it swing from its root.
        s.region(d, "abdomen", "abdomen").region("Ambrosia", "abdomen", "abdomen", 0, 0, 0, "abdomen_ambrosia")
            .region(d, "thorax", "thorax").region(d, "antenna", "antenna", 0, 30).region(d, "head", "head")
            .region(d, "head", "head_hurt");
        // Naming the plain head at time 0 clears a hurt head left behind by Damage or Dead.
        s.anim("Idle", 2.0f)
            .scale("abdomen", wave2(2.0f, 1, 0.04f, 0, 1, 0.06f, 0))
            .rotate("antenna", wave(2.0f, 0, 12))
            .rotate("head", wave(2.0f, 0, 3, 0.3f))
            .attach("head", {{0, "head"}});
        s.anim("Damage", 0.5f)
            .scale("abdomen", {{0, 1.1f, 0.9f}, {0.25f, 0.95f, 1.05f}, {0.5f, 1, 1}})
            .translate("thorax", {{0, 0, 0}, {0.05f, 8, 0}, {0.1f, -8, 0}, {0.2f, 0, 0}})
            .rotate("antenna", {{0, -20}})
            .attach("head", {{0, "head_hurt"}, {0.45f, "head"}});
        s.anim("GivingBirth", 1.0f)
            .scale("abdomen", {{0, 1, 1}, {0.4f, 1.18f, 1.25f}, {0.6f, 0.9f, 0.85f}, {1.0f, 1, 1}})
            .rotate("abdomen", {{0, 0}, {0.4f, -6}, {0.6f, 4}, {1.0f, 0}})
            .rotate("antenna", {{0, 0}, {0.5f, 25}, {1.0f, 0}})
            .attach("head", {{0, "head"}});
        // The last keys fall at 0.8 s and their pose holds from there. No later key brings back
        // the plain head, so she stays hurt.
        s.anim("Dead", 1.0f)
            .scale("abdomen", {{0, 1, 1}, {0.8f, 1.05f, 0.6f}})
            .translate("thorax", {{0, 0, 0}, {0.8f, 0, -30}})
            .rotate("head", {{0, 0}, {0.8f, -25}})
            .rotate("antenna", {{0, 0}, {0.8f, -60}})
            .attach("head", {{0, "head_hurt"}});
        return writeSkeleton(root, {"termita_spine", "Termita.atlas", "Termita.json", "skel_termita.png"}, parts(), s);
    }

    DataGen::Registration reg("skeleton: termite mother", &generateMother);
}
