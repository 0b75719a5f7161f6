// The two bosses: big armoured walkers with a cannon on the bone "Aim". Gameplay
// turns "Aim" every frame, so no animation keys it and its parents are never
// rotated. The aim pivot sits 305 units up: at transform scale 10 that is the
// 30.5 world units above the boss that its volleys start from.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Builds two bosses from one set of parts, one rig and one pair of gun animations; they differ
    // in colours and in how they move. Each generator calls the rig first, adds its own body
    // animations, then the gun animations, and writes the result. Body animations move hull and
    // legs, while gun animations move only the barrel and its blast, so the two kinds can play at
    // once on separate tracks. A change to the shared functions reaches both bosses.
    struct BossLook
    {
        // The two ends of the hull gradient; leg feet, the hull's lower band and the turret are
        // tinted from them.
        Rgba light, dark;
    };

    // The drawing lambdas capture the look by value because the returned parts outlive the
    // argument, which both callers pass as a temporary.
    std::vector<Part> bossParts(const BossLook& k)
    {
        using namespace Palette;
        return {
            {"hull", 360, 240, [k](Pen& p) {
                 p.draw(roundRect(0, 0, 165, 100, 60), gradient(k.light, k.dark, 5, 0.4f));
                 p.draw(roundRect(0, -40, 130, 18, 12), solid(darker(k.dark, 0.3f), 3));
                 p.draw(circle(-80, 30, 26), solid(hex(0x1b2232), 4));
                 p.draw(circle(-80, 30, 14), gradient(Yellow, Danger, 0));
             }},
            {"silhouette", 420, 420, [](Pen& p) {
                 // The shapes are united before drawing, so the slightly transparent fill stays
                 // even; drawn one by one, their overlaps would come out darker.
                 p.draw(unite(roundRect(0, 20, 170, 100, 60), unite(circle(0, 140, 50), roundRect(0, -120, 150, 60, 30))),
                        solid(hex(0x0b0f18, 0.92f), 0));
             }},
            {"leg", 60, 170, [k](Pen& p) {
                 p.draw(roundRect(0, 10, 18, 66, 14), gradient(Steel, SteelDark, 4));
                 p.draw(roundRect(0, -66, 26, 14, 8), solid(darker(k.dark, 0.2f), 4));
             }},
            {"turret", 130, 110, [k](Pen& p) {
                 p.draw(circle(0, 0, 48), gradient(lighter(k.light, 0.2f), k.dark, 5, 0.5f));
             }},
            {"barrel", 180, 70, [](Pen& p) {
                 p.draw(roundRect(0, 0, 78, 20, 10), gradient(Steel, SteelDark, 4, 0.4f));
                 p.draw(roundRect(70, 0, 14, 28, 8), solid(hex(0x2a3140), 4));
             }},
            {"barrel_hot", 180, 70, [](Pen& p) {
                 // Same shapes as the cool barrel with only the muzzle ring recoloured, so the
                 // swap does not make the gun jump.
                 p.draw(roundRect(0, 0, 78, 20, 10), gradient(Steel, SteelDark, 4, 0.4f));
                 p.draw(roundRect(70, 0, 14, 28, 8), gradient(Yellow, Danger, 4));
             }},
            {"blast", 140, 140, [](Pen& p) {
                 p.draw(star(0, 0, 64, 26, 8), gradient(Yellow, Orange, 0));
                 // Eight points are 45 degrees apart, so a turn of 22.5 places the inner star's
                 // points between the outer ones.
                 p.draw(star(0, 0, 36, 16, 8, 22.5f), solid(Palette::White, 0));
             }},
        };
    }

    // The hull's 210 plus the 95 of "Aim" give the 305 pivot height, so changing either moves the
    // point the volleys must match. The muzzle lies 70 + 90 = 160 units from the pivot and turns
    // with it.
    void bossRig(SkelBuilder& s)
    {
        s.bone("root", "").bone("hull", "root", 0, 210).bone("Aim", "hull", 0, 95)
            .bone("barrel", "Aim", 70, 0).bone("muzzle", "barrel", 90, 0)
            .bone("leg_back", "root", 100, 72).bone("leg_front", "root", -100, 72).bone("silhouette", "root", 0, 200);
        // The barrel is drawn behind the hull and the turret over both. Blast and silhouette start
        // empty and appear only when an animation shows them.
        s.slot("leg_back", "leg_back", "leg").slot("barrel", "barrel", "barrel").slot("hull", "hull", "hull")
            .slot("turret", "Aim", "turret").slot("leg_front", "leg_front", "leg").slot("blast", "muzzle")
            .slot("silhouette", "silhouette");
        const std::string d = "default";
        s.region(d, "leg_back", "leg").region(d, "leg_front", "leg").region(d, "hull", "hull")
            .region(d, "turret", "turret").region(d, "barrel", "barrel").region(d, "barrel", "barrel_hot")
            .region(d, "blast", "blast").region(d, "silhouette", "silhouette");
    }

    // Track 1: the barrel glows and recoils with muzzle blasts, or rests.
    void bossGuns(SkelBuilder& s)
    {
        // Two shots per loop, at 0 and 0.25 s, each with a 22 unit recoil and a 0.1 s blast. The
        // barrel is a child of "Aim", so it recoils along whatever direction the gun points.
        s.anim("Shoot", 0.5f)
            .translate("barrel", {{0, 0, 0}, {0.05f, -22, 0}, {0.25f, 0, 0}, {0.3f, -22, 0}, {0.5f, 0, 0}})
            .attach("barrel", {{0, "barrel_hot"}})
            .attach("blast", {{0, "blast"}, {0.1f, nullptr}, {0.25f, "blast"}, {0.35f, nullptr}});
        // Keys the same three things as Shoot at their rest values, so the barrel cools, returns
        // and loses its blast.
        s.anim("NoShoot", 1.0f)
            .translate("barrel", {{0, 0, 0}})
            .attach("barrel", {{0, "barrel"}})
            .attach("blast", {{0, nullptr}});
    }

    bool generateHorizontalBoss(const std::string& root)
    {
        SkelBuilder s;
        bossRig(s);
        // The legs take turns: each slides back from -30 to 30 on the ground, then lifts 26 units
        // on its way forward. The hull rises at 0.25 and 0.75 s, when one leg is in mid-swing.
        s.anim("Walk", 1.0f)
            .translate("hull", {{0, 0, 0}, {0.25f, 0, 10}, {0.5f, 0, 0}, {0.75f, 0, 10}, {1.0f, 0, 0}})
            .translate("leg_front", {{0, -30, 0}, {0.5f, 30, 0}, {0.75f, 0, 26}, {1.0f, -30, 0}})
            .translate("leg_back", {{0, 30, 0}, {0.25f, 0, 26}, {0.5f, -30, 0}, {1.0f, 30, 0}})
            .attach("silhouette", {{0, nullptr}});
        // A dark shape only, for the tutorial's glimpse of what is coming.
        s.anim("Silouette", 2.0f)
            .translate("silhouette", wave2(2.0f, 0, 0, 0, 0, 6, 0))
            .attach("silhouette", {{0, "silhouette"}})
            .attach("hull", {{0, nullptr}}).attach("turret", {{0, nullptr}}).attach("barrel", {{0, nullptr}})
            .attach("leg_back", {{0, nullptr}}).attach("leg_front", {{0, nullptr}});
        bossGuns(s);
        return writeSkeleton(root, {"boss_spine/hori", "BossHori.atlas", "BossHori.json", "skel_boss_hori.png"},
                             bossParts({Palette::Red, Palette::RedDark}), s);
    }

    bool generateVerticalBoss(const std::string& root)
    {
        SkelBuilder s;
        bossRig(s);
        // Clinging to a wall: the legs reach sideways to it (the hull itself never turns: "Aim" rides on it).
        const auto cling = [&](const char* name, float side) {
            // Offsets add to the rig's leg positions, (-100, 72) and (100, 72). For the left wall,
            // side -1, the front leg lands at (-210, 182) and the back leg at (-210, 72): one
            // above the other, with the feet turned to the wall.
            s.anim(name, 1.2f)
                .translate("hull", wave2(1.2f, side * 20, 0, 0, 0, 5, 0))
                .translate("leg_front", {{0, side * 210 + 100, 110}})
                .translate("leg_back", {{0, side * 210 - 100, 0}})
                .rotate("leg_front", {{0, side * 90}})
                .rotate("leg_back", {{0, side * 90}})
                .attach("silhouette", {{0, nullptr}});
        };
        cling("IdleWallLeft", -1);
        cling("IdleWallRight", 1);
        // The zero leg offsets bring the legs back under the hull after a wall pose.
        s.anim("Idle", 1.0f)
            .translate("hull", wave2(1.0f, 0, 0, 0, 0, 8, 0))
            .translate("leg_front", {{0, 0, 0}}).translate("leg_back", {{0, 0, 0}})
            .rotate("leg_front", wave(1.0f, 0, 6)).rotate("leg_back", wave(1.0f, 0, -6))
            .attach("silhouette", {{0, nullptr}});
        bossGuns(s);
        return writeSkeleton(root, {"boss_spine/vert", "BossVert.atlas", "BossVert.json", "skel_boss_vert.png"},
                             bossParts({Palette::Purple, Palette::PurpleDark}), s);
    }

    DataGen::Registration regHori("skeleton: horizontal boss", &generateHorizontalBoss);
    DataGen::Registration regVert("skeleton: vertical boss", &generateVerticalBoss);
}
