// Decorative plants: the fish plant, the swaying plant, the glowing mushroom
// plant (two skins) and "focus", a bud that opens when the hero comes near.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;
    using namespace Palette;

    // The lambda copies its captures because it runs later, inside writeSkeleton, when these
    // parameters are gone. The radii of 0.45 leave room for the outline: w = 80 gives 36 + 3 = 39
    // of the 45 units on each side.
    Part leaf(const std::string& name, Rgba light, Rgba dark, float w, float h)
    {
        return {name, w + 10, h + 10, [=](Pen& p) { p.draw(ellipse(0, 0, w * 0.45f, h * 0.45f), gradient(light, dark, 3, 0.4f)); }};
    }

    // The capsule's round ends add 8 units beyond each end point. For h = 140 that is 63 + 8, plus
    // 3 of outline, so 74 of the 75 units available.
    Part stalk(const std::string& name, float h)
    {
        return {name, 30, h + 10, [=](Pen& p) { p.draw(capsule(0, -h * 0.45f, 0, h * 0.45f, 8), gradient(Leaf, LeafDark, 3)); }};
    }

    bool generateFishplant(const std::string& root)
    {
        const std::vector<Part> parts = {
            stalk("fp_stalk", 140),
            {"fp_head", 130, 90, [](Pen& p) {
                 // The tail's tip at x = 26 lies inside the body, which ends at 34, so uniting the
                 // two gives one shape with a single outline and no seam.
                 p.draw(unite(ellipse(-10, 0, 44, 30), polygon({26, 0, 58, 30, 58, -30})), gradient(Orange, OrangeDark, 3, 0.5f));
                 p.draw(circle(-30, 8, 7), solid(White, 2));
                 p.draw(circle(-32, 8, 3.5f), solid(Outline, 0));
             }},
            leaf("fp_leaf", Leaf, LeafDark, 80, 30),
        };
        SkelBuilder s;
        // The head sits at 140, the stalk's nominal height, and as a child of the stalk it follows
        // the sway.
        s.bone("root", "").bone("stalk", "root", 0, 0).bone("head", "stalk", 0, 140).bone("leaf", "stalk", 0, 50, 30);
        s.slot("stalk", "stalk", "fp_stalk").slot("leaf", "leaf", "fp_leaf").slot("head", "head", "fp_head");
        // An offset of half the picture moves the pivot to its end: 70 of 140 puts the stalk's
        // foot on its bone, and 36 = 0.45 * 80 makes the leaf turn about its base.
        s.region("default", "stalk", "fp_stalk", 0, 70).region("default", "leaf", "fp_leaf", 36, 0)
            .region("default", "head", "fp_head");
        // The phase is a fraction of the cycle, so 0.2 puts the head's wave 0.48 s ahead of the
        // stalk's. Its negative amplitude turns it against the sway.
        s.anim("Idle", 2.4f).rotate("stalk", wave(2.4f, 0, 5)).rotate("head", wave(2.4f, 0, -10, 0.2f))
            .rotate("leaf", wave(2.4f, 0, 12, 0.4f));
        return writeSkeleton(root, {"props_spine/fishplant", "Fishplant.atlas", "Fishplant.json", "skel_fishplant.png"},
                             parts, s);
    }

    bool generatePlant(const std::string& root)
    {
        const std::vector<Part> parts = {stalk("p1_stalk", 120), leaf("p1_leaf", lighter(Leaf, 0.2f), LeafDark, 110, 40),
                                         {"p1_flower", 70, 70, [](Pen& p) {
                                              p.draw(star(0, 0, 30, 16, 5), gradient(hex(0xffb3d9), hex(0xd0508a), 3));
                                              p.draw(circle(0, 0, 9), solid(Yellow, 2));
                                          }}};
        SkelBuilder s;
        // 150 degrees is 180 - 30, so the left leaf mirrors the direction of the right one and
        // both can share one picture.
        s.bone("root", "").bone("stalk", "root").bone("leaf_l", "stalk", 0, 40, 150).bone("leaf_r", "stalk", 0, 70, 30)
            .bone("flower", "stalk", 0, 120);
        s.slot("stalk", "stalk", "p1_stalk").slot("leaf_l", "leaf_l", "p1_leaf").slot("leaf_r", "leaf_r", "p1_leaf")
            .slot("flower", "flower", "p1_flower");
        s.region("default", "stalk", "p1_stalk", 0, 60).region("default", "leaf_l", "p1_leaf", 50, 0)
            .region("default", "leaf_r", "p1_leaf", 50, 0).region("default", "flower", "p1_flower");
        s.anim("test 2", 3.0f).rotate("stalk", wave(3.0f, 0, 4)).rotate("leaf_l", wave(3.0f, 0, -10, 0.3f))
            .rotate("leaf_r", wave(3.0f, 0, 10, 0.1f)).rotate("flower", wave(3.0f, 0, 20));
        return writeSkeleton(root, {"props_spine/plant", "Plant.atlas", "Plant.json", "skel_plant.png"}, parts, s);
    }

    // The glow is a borderless, translucent ellipse painted first, so it shows only around the
    // cap. Its radii of 62 and 38 just fit the 130 x 80 window.
    Part mushCap(const std::string& name, Rgba light, Rgba dark, bool glow)
    {
        return {name, 130, 80, [=](Pen& p) {
                    if (glow)
                        p.draw(ellipse(0, 0, 62, 38), solid(hex(0xbff6ff, 0.35f), 0));
                    // The ellipse spans y from -42 to 30 and the rectangle removes everything
                    // below -18, leaving a dome with a flat underside. The cutter's half width of
                    // 70 exceeds the cap's 54, so no slivers remain at the sides.
                    p.draw(subtract(ellipse(0, -6, 54, 36), roundRect(0, -36, 70, 18, 0)), gradient(light, dark, 3, 0.6f));
                }};
    }

    bool generateMushplant(const std::string& root)
    {
        const std::vector<Part> parts = {
            mushCap("mp_cap", hex(0x9aa8d8), hex(0x4a4f86), false),
            mushCap("mp_cap_light", hex(0xc8fbff), hex(0x36b5d8), true),
            {"mp_stem", 40, 110, [](Pen& p) { p.draw(roundRect(0, 0, 12, 48, 10), gradient(hex(0xf5ecd8), hex(0xc8b898), 3)); }},
        };
        SkelBuilder s;
        s.bone("root", "");
        // In each row the first number is the stem's x and the last its uniform scale.
        const float spots[3][3] = {{-60, 0, 0.8f}, {0, 0, 1.1f}, {60, 0, 0.7f}};
        for (int i = 0; i < 3; ++i)
        {
            const std::string n = std::to_string(i);
            // The cap is placed in its stem's scaled space: the third stem, at 0.7, carries its
            // cap 70 units up instead of 100, and the cap shrinks with it.
            s.bone("stem" + n, "root", spots[i][0], 0, 0, spots[i][2], spots[i][2]).bone("cap" + n, "stem" + n, 0, 100);
            s.slot("stem" + n, "stem" + n, "stem").slot("cap" + n, "cap" + n, "cap");
            // The attachment keeps the name "cap" in each skin and only the path changes. The slot
            // can therefore go on asking for "cap" while the skin decides which picture it gets.
            s.region("default", "stem" + n, "stem", 0, 50, 0, "mp_stem")
                .region("default", "cap" + n, "cap", 0, 0, 0, "mp_cap")
                .region("MushPlant pieces", "cap" + n, "cap", 0, 0, 0, "mp_cap")
                .region("MushPlant pieces Light", "cap" + n, "cap", 0, 0, 0, "mp_cap_light");
        }
        AnimBuilder idle = s.anim("Idle", 2.0f);
        // A phase step of 0.3 per mushroom keeps the three out of unison. The cap's x and y
        // amplitudes have opposite signs, so it squashes as it widens: 1.05 by 0.95 at the peak.
        for (int i = 0; i < 3; ++i)
            idle.rotate("stem" + std::to_string(i), wave(2.0f, 0, 4, i * 0.3f))
                .scale("cap" + std::to_string(i), wave2(2.0f, 1, 0.05f, i * 0.3f, 1, -0.05f, i * 0.3f));
        return writeSkeleton(root, {"props_spine/mushplant", "Mushplant.atlas", "Mushplant.json", "skel_mushplant.png"},
                             parts, s);
    }

    bool generateFocus(const std::string& root)
    {
        const std::vector<Part> parts = {
            stalk("fc_stalk", 110),
            {"fc_petal", 60, 110, [](Pen& p) { p.draw(ellipse(0, 0, 24, 48), gradient(hex(0xffd36e), hex(0xe0782a), 3, 0.5f)); }},
            {"fc_core", 70, 70, [](Pen& p) {
                 p.draw(circle(0, 0, 28), gradient(hex(0xfff1b0), Gold, 3, 0.6f));
                 p.draw(circle(-8, 4, 5), solid(Outline, 0));
                 p.draw(circle(10, 4, 5), solid(Outline, 0));
             }},
        };
        SkelBuilder s;
        s.bone("root", "").bone("stalk", "root").bone("head", "stalk", 0, 110);
        s.slot("stalk", "stalk", "fc_stalk").region("default", "stalk", "fc_stalk", 0, 55);
        // These angles are used twice, as the petals' rest rotation and in pose below, so changing
        // them here keeps the two in agreement.
        const float angles[5] = {-72, -36, 0, 36, 72};
        for (int i = 0; i < 5; ++i)
        {
            const std::string n = "petal" + std::to_string(i);
            // The offset runs along the petal's own rotated axis, so the five petals radiate from
            // the head. With a half length of 48, each reaches 8 units past the centre, where the
            // core's slot, added later, overlaps it.
            s.bone(n, "head", 0, 0, angles[i]).slot(n, n, "fc_petal").region("default", n, "fc_petal", 0, 40);
        }
        s.slot("core", "head", "fc_core").region("default", "core", "fc_core");
        // Every animation keys the petals' rotation and the head's scale; open fans the petals out.
        const auto pose = [&](const char* name, float duration, float spread0, float spread1, float shake) {
            AnimBuilder a = s.anim(name, duration);
            for (int i = 0; i < 5; ++i)
            {
                // Runs from -1 to 1 across the fan, so shake pushes the outer petals in opposite
                // directions and leaves the middle one still.
                const float k = angles[i] / 72.0f;
                // Keys are offsets from the rest angle, so -angle folds a petal upright and 0
                // leaves it fully fanned. For the 72 degree petal a spread of 0.05 gives -68.4,
                // which leaves it 3.6 degrees off upright.
                a.rotate("petal" + std::to_string(i), {{0, -angles[i] + angles[i] * spread0},
                                                        {duration, -angles[i] + angles[i] * spread1 + shake * k}});
            }
            // Animations that end open pulse the head evenly around full size; those that end
            // closed hold it at 0.9 with a single key. The explicit vector gives both arms of the
            // conditional the same type.
            a.scale("head", spread1 > 0.5f ? wave2(duration, 1, 0.03f, 0, 1, 0.03f, 0, 6)
                                           : std::vector<Key>{{0, 0.9f, 0.9f}});
            a.rotate("stalk", shake != 0 ? wave(duration, 0, 4, 0, 8) : wave(duration, 0, 1.5f, 0, 6));
        };
        // The spreads join up: Open starts at the 0.05 that IdleClosed holds and ends at the 1.0
        // of Idle, and Close goes back. Changing one value alone would make the petals jump
        // between animations.
        pose("IdleClosed", 2.0f, 0.05f, 0.05f, 0);
        pose("Open", 0.7f, 0.05f, 1.0f, 0);
        pose("Idle", 2.0f, 1.0f, 1.0f, 0);
        pose("IdleShaky", 0.5f, 1.0f, 1.0f, 3);
        pose("Close", 0.7f, 1.0f, 0.05f, 0);
        return writeSkeleton(root, {"props_spine/focus", "Focus.atlas", "Focus.json", "skel_focus.png"}, parts, s);
    }

    // These namespace-scope objects are constructed during static initialisation, which hands each
    // generator over without a call from this code.
    DataGen::Registration regFish("skeleton: fish plant", &generateFishplant);
    DataGen::Registration regPlant("skeleton: plant", &generatePlant);
    DataGen::Registration regMush("skeleton: mushroom plant", &generateMushplant);
    DataGen::Registration regFocus("skeleton: focus plant", &generateFocus);
}
