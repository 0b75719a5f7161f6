// The mushroom enemy: skin "Mushroom" has a red spotted cap, "MushroomJelly" a
// cap smothered in the hero's jelly. "Gas" puffs a green cloud.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // The cut removes what lies below y -20, leaving a dome with a flat underside. Both caps start
    // from this shape, so the jelly one still shows the same mushroom beneath.
    Sdf capShape() { return subtract(ellipse(0, -10, 100, 70), roundRect(0, -60, 120, 40, 0)); }

    std::vector<Part> parts()
    {
        using namespace Palette;
        return {
            {"cap_red", 220, 110, [](Pen& p) {
                 p.draw(capShape(), gradient(Red, RedDark, 4, 0.5f));
                 // The first element spells out std::tuple to fix the list's type; the braces
                 // after it convert to that type.
                 for (auto [x, y, r] : {std::tuple{-50.f, 10.f, 14.f}, {10.f, 34.f, 16.f}, {56.f, 4.f, 12.f}, {-10.f, 0.f, 9.f}})
                     p.draw(circle(x, y, r), solid(hex(0xfff1e0), 0));
             }},
            {"cap_jelly", 230, 130, [](Pen& p) {
                 p.draw(capShape(), gradient(Red, RedDark, 4));
                 // The coat and its two drips are united so that one outline runs round them all.
                 // It is 4 units wider than the cap on either side, and its alpha of 0.85 lets the
                 // red show through.
                 p.draw(unite(subtract(ellipse(0, 0, 104, 64), roundRect(0, -52, 120, 30, 0)),
                              unite(capsule(-60, -20, -60, -44, 12), capsule(40, -20, 40, -54, 12))),
                        gradient(withAlpha(JellyLight, 0.85f), withAlpha(JellyDark, 0.85f), 3, 0.9f));
             }},
            {"stem", 110, 120, [](Pen& p) {
                 p.draw(roundRect(0, 0, 42, 54, 30), gradient(hex(0xfff1e0), hex(0xd8c0a0), 4, 0.3f));
                 p.draw(ellipse(-14, 10, 7, 11), solid(Outline, 0));
                 p.draw(ellipse(12, 10, 7, 11), solid(Outline, 0));
                 p.draw(subtract(circle(0, -12, 12), circle(0, -6, 12)), solid(Outline, 0));
             }},
            {"stem_hurt", 110, 120, [](Pen& p) {
                 // Same outline and eye positions as "stem", so the hurt face can replace it
                 // without a jump.
                 p.draw(roundRect(0, 0, 42, 54, 30), gradient(hex(0xffd0c0), hex(0xd89080), 4, 0.3f));
                 for (float cx : {-14.0f, 12.0f})
                 {
                     p.draw(capsule(cx - 7, 3, cx + 7, 17, 3), solid(Outline, 0));
                     p.draw(capsule(cx - 7, 17, cx + 7, 3, 3), solid(Outline, 0));
                 }
             }},
            {"gas", 260, 160, [](Pen& p) {
                 // The puffs are merged into one shape before painting. Drawn one by one, these
                 // half-clear circles would show darker patches where they overlap. unite keeps
                 // copies, so reassigning cloud is fine.
                 Sdf cloud = circle(0, 0, 50);
                 for (auto [x, y, r] : {std::tuple{-70.f, -10.f, 40.f}, {70.f, -5.f, 42.f}, {-30.f, 30.f, 38.f}, {35.f, 34.f, 36.f}})
                     cloud = unite(cloud, circle(x, y, r));
                 p.draw(cloud, gradient(hex(0xc8f07a, 0.75f), hex(0x6aa02a, 0.6f), 0, 0.4f));
             }},
        };
    }

    bool generateMushroom(const std::string& root)
    {
        SkelBuilder s;
        // The cap hangs on the stem and is squashed and moved with it: at a stem height of 0.6 it
        // drops from y 120 to 60 + 36 = 96. The gas hangs on the root, so it keeps its own size.
        s.bone("root", "").bone("stem", "root", 0, 60).bone("cap", "stem", 0, 60).bone("gas", "root", 0, 90);
        s.slot("gas", "gas").slot("stem", "stem", "stem").slot("cap", "cap", "cap");
        // The default skin carries the red cap too, so a cap shows even when no skin is chosen.
        // The named skins replace it under the same attachment name.
        s.region("default", "stem", "stem").region("default", "stem", "stem_hurt").region("default", "gas", "gas")
            .region("default", "cap", "cap", 0, 20, 0, "cap_red")
            .region("Mushroom", "cap", "cap", 0, 20, 0, "cap_red")
            .region("MushroomJelly", "cap", "cap", 0, 22, 0, "cap_jelly");
        // The gas keys hide the cloud and undo its growth, in case "Gas" was cut short. The other
        // animations key the gas slot at time 0 as well.
        s.anim("Idle", 2.0f).scale("stem", wave2(2.0f, 1, 0.03f, 0, 1, -0.03f, 0)).rotate("cap", wave(2.0f, 0, 3))
            .scale("gas", {{0, 1, 1}}).attach("gas", {{0, nullptr}}).attach("stem", {{0, "stem"}});
        // A livelier idle: a shorter cycle with twice the squash and a wider swing of the cap.
        s.anim("IdelJelly", 1.2f).scale("stem", wave2(1.2f, 1, 0.06f, 0, 1, -0.06f, 0)).rotate("cap", wave(1.2f, 0, 5))
            .scale("gas", {{0, 1, 1}}).attach("gas", {{0, nullptr}}).attach("stem", {{0, "stem"}});
        s.anim("Damage", 0.5f).scale("stem", {{0, 1.15f, 0.85f}, {0.2f, 0.95f, 1.05f}, {0.5f, 1, 1}})
            .rotate("cap", {{0, -10}, {0.1f, 10}, {0.2f, -5}, {0.3f, 0}})
            .attach("gas", {{0, nullptr}}).attach("stem", {{0, "stem_hurt"}, {0.45f, "stem"}});
        // The stem overshoots less each time, 0.6, 1.25, 0.92 and then 1 in height, while a single
        // key keeps the cap straight.
        s.anim("Bounce", 0.5f).scale("stem", {{0, 1.3f, 0.6f}, {0.15f, 0.85f, 1.25f}, {0.3f, 1.08f, 0.92f}, {0.5f, 1, 1}})
            .rotate("cap", {{0, 0}}).attach("gas", {{0, nullptr}}).attach("stem", {{0, "stem"}});
        // The stem finishes its squeeze at 0.4 s, but the cloud goes on growing and rising 40
        // units. It is removed at 1.15 s, just before the end, so it is gone if the last pose is
        // held.
        s.anim("Gas", 1.2f).scale("stem", {{0, 1, 1}, {0.2f, 1.2f, 0.8f}, {0.4f, 1, 1}})
            .scale("gas", {{0, 0.2f, 0.2f}, {0.5f, 1.2f, 1.1f}, {1.2f, 1.6f, 1.5f}})
            .translate("gas", {{0, 0, 0}, {1.2f, 0, 40}})
            .attach("gas", {{0, "gas"}, {1.15f, nullptr}}).attach("stem", {{0, "stem"}});
        return writeSkeleton(root, {"enemies_spine/mushroom", "Mushroom.atlas", "Mushroom.json", "skel_mushroom.png"},
                             parts(), s);
    }

    DataGen::Registration reg("skeleton: mushroom", &generateMushroom);
}
