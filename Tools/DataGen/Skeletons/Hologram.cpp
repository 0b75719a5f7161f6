// Control-hint holograms: a projector whose panel shows one hint per mode
// (keys A and D, aiming eye, either controller, jelly, checkpoint). Each hint has
// its Open, Close and Idle animations; "Idle Static" is the projector alone.
// The close names keep their double blanks and "Ckeckpoint" as gameplay asks for them.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;
    using namespace Palette;

    const Fill Glow = gradient(hex(0xe8ffff, 0.95f), Holo, 2);

    // Coordinates are centred with y up. The glass reaches 104 by 68 units from the middle of a
    // 224 by 150 picture, which leaves 8 and 7 units around it for the 3-unit outline and its soft
    // edge. The hint pictures call this first, because later draws land on top.
    void panel(Pen& p)
    {
        p.draw(roundRect(0, 0, 104, 68, 16), gradient(hex(0x7ff3ff, 0.35f), hex(0x1d7fa3, 0.45f), 3));
        // Cutting the inner rectangle out of the outer one leaves a rim 6 units wide, with no
        // outline of its own.
        p.draw(subtract(roundRect(0, 0, 104, 68, 16), roundRect(0, 0, 98, 62, 12)), solid(Holo, 0));
    }

    void keycap(Pen& p, float cx, const char* letter)
    {
        p.draw(roundRect(cx, 4, 30, 30, 8), gradient(hex(0xdfffff, 0.9f), hex(0x5fd8f0, 0.8f), 2));
        p.text(letter, cx, 4, 28, solid(HoloDark, 0));
    }

    // The body and both grips are united before drawing, so one outline runs round the whole pad
    // instead of crossing it at the joints. leftStick decides which stick is yellow; the other
    // version also gets a yellow bar from y 29 to 43, just above the body's top edge at 28.
    void gamepad(Pen& p, bool leftStick)
    {
        p.draw(unite(roundRect(0, 0, 62, 28, 20), unite(circle(-44, -12, 22), circle(44, -12, 22))), Glow);
        p.draw(circle(-30, 2, 11), leftStick ? solid(Yellow, 2) : solid(HoloDark, 0));
        p.draw(circle(26, 2, 11), leftStick ? solid(HoloDark, 0) : solid(Yellow, 2));
        if (!leftStick)
            p.draw(roundRect(40, 36, 16, 7, 4), solid(Yellow, 2));
    }

    void mouse(Pen& p, float cx, bool rightButton)
    {
        p.draw(roundRect(cx, -4, 22, 34, 18), Glow);
        p.draw(capsule(cx, 8, cx, 30, 1.5f), solid(HoloDark, 0));
        // Clipping against the body shrunk by one unit makes the yellow button follow the rounded
        // corner. For the right button the rectangle spans cx + 1 to cx + 21, and the left one
        // mirrors it, so part of the dividing line stays visible.
        p.draw(intersect(roundRect(cx, -4, 21, 33, 17), roundRect(cx + (rightButton ? 11 : -11), 20, 10, 14, 0)),
               solid(Yellow, 0));
    }

    std::vector<Part> parts()
    {
        return {
            {"projector", 140, 60, [](Pen& p) {
                 p.draw(roundRect(0, -8, 60, 16, 10), gradient(Steel, SteelDark, 3, 0.3f));
                 p.draw(ellipse(0, 10, 30, 9), solid(Holo, 3));
             }},
            {"beam", 220, 140, [](Pen& p) {
                 // The wide end matches the panel's half-width of 104. gradient takes the top
                 // colour first, so the light is strongest under the panel and nearly clear at the
                 // projector.
                 p.draw(polygon({-24, -68, 24, -68, 104, 68, -104, 68}), gradient(hex(0x7ff3ff, 0.35f), hex(0x7ff3ff, 0.05f), 0));
             }},
            {"hint_ad", 224, 150, [](Pen& p) {
                 panel(p);
                 keycap(p, -44, "A");
                 keycap(p, 44, "D");
                 p.draw(polygon({-92, -48, -78, -38, -78, -58}), solid(Holo, 0));
                 p.draw(polygon({92, -48, 78, -38, 78, -58}), solid(Holo, 0));
             }},
            {"hint_eyes", 224, 150, [](Pen& p) {
                 panel(p);
                 // Two circles of radius 52, moved 26 up and down, overlap in an almond 52 units
                 // high and about 90 wide.
                 p.draw(intersect(circle(-30, -26, 52), circle(-30, 26, 52)), Glow);
                 p.draw(circle(-30, 0, 14), solid(HoloDark, 0));
                 mouse(p, 56, false);
             }},
            {"hint_controller1", 224, 150, [](Pen& p) { panel(p); gamepad(p, true); }},
            {"hint_controller2", 224, 150, [](Pen& p) { panel(p); gamepad(p, false); }},
            {"hint_jelly", 224, 150, [](Pen& p) {
                 panel(p);
                 p.draw(unite(ellipse(-36, 0, 34, 24), roundRect(-36, -12, 34, 12, 10)),
                        gradient(withAlpha(JellyLight, 0.9f), withAlpha(JellyDark, 0.9f), 2, 0.6f));
                 mouse(p, 50, true);
             }},
            {"hint_checkpoint", 224, 150, [](Pen& p) {
                 panel(p);
                 p.draw(capsule(-20, -48, -20, 44, 4), Glow);
                 p.draw(polygon({-16, 44, 50, 28, -16, 10}), solid(Yellow, 2));
             }},
        };
    }

    bool generateHologram(const std::string& root)
    {
        SkelBuilder s;
        s.bone("root", "").bone("beam", "root", 0, 70).bone("panel", "root", 0, 150);
        // The beam and panel slots name no attachment, so the setup pose is the bare projector
        // until an animation attaches the rest.
        s.slot("projector", "root", "projector").slot("beam", "beam").slot("panel", "panel");
        s.region("default", "projector", "projector", 0, 20).region("default", "beam", "beam");
        const char* hints[] = {"hint_ad", "hint_eyes", "hint_controller1", "hint_controller2", "hint_jelly",
                               "hint_checkpoint"};
        // The hints share one slot, which shows one attachment at a time, so a key that names a
        // hint replaces the previous one.
        for (const char* hint : hints)
            s.region("default", "panel", hint);

        struct Mode
        {
            const char* hint;
            const char *open, *close, *idle;
        };
        const Mode modes[] = {
            {"hint_ad", "Open A D", "Close A D", "Idle A D"},
            {"hint_eyes", "Open Eyes", "Close  Eyes", "Idle Eyes"},
            {"hint_controller1", "Open Controler 1", "Close  Controler 1", "Idle Controler 1"},
            {"hint_controller2", "Open Controler 2", "Close  Controler 2", "Idle Controler 2"},
            {"hint_jelly", "Open Jelly", "Close Jelly", "Idle Jelly"},
            {"hint_checkpoint", "Open Checkpoint", "Close Ckeckpoint", "Idle Checkpoint"},
        };
        for (const Mode& m : modes)
        {
            // The panel rises out of the projector: it starts 70 units low at a twentieth of its
            // size, overshoots to 1.1 at 0.45 s and settles at its setup pose, where the idle
            // takes over.
            s.anim(m.open, 0.67f)
                .scale("panel", {{0, 0.05f, 0.05f}, {0.45f, 1.1f, 1.1f}, {0.67f, 1, 1}})
                .translate("panel", {{0, 0, -70}, {0.45f, 0, 6}, {0.67f, 0, 0}})
                .scale("beam", {{0, 0.2f, 0.1f}, {0.45f, 1, 1}})
                .attach("panel", {{0, m.hint}}).attach("beam", {{0, "beam"}});
            // Both pictures are detached at 0.62 s, after the shrinking ends at 0.6 s, so nothing
            // vanishes while still large.
            s.anim(m.close, 0.67f)
                .scale("panel", {{0, 1, 1}, {0.2f, 1.1f, 1.1f}, {0.6f, 0.05f, 0.05f}})
                .translate("panel", {{0, 0, 0}, {0.6f, 0, -70}})
                .scale("beam", {{0, 1, 1}, {0.6f, 0.2f, 0.1f}})
                .attach("panel", {{0, m.hint}, {0.62f, nullptr}}).attach("beam", {{0, "beam"}, {0.62f, nullptr}});
            // The constant scale key holds the panel at full size, whatever size an interrupted
            // open or close left it at.
            s.anim(m.idle, 1.2f)
                .scale("panel", {{0, 1, 1}})
                .translate("panel", wave2(1.2f, 0, 0, 0, 0, 5, 0))
                .scale("beam", wave2(1.2f, 1, 0.04f, 0, 1, 0, 0))
                .attach("panel", {{0, m.hint}}).attach("beam", {{0, "beam"}});
        }
        // The null keys remove a hint and beam left by another mode, and the single keys put their
        // bones back to the setup pose.
        s.anim("Idle Static", 1.0f)
            .scale("panel", {{0, 1, 1}}).translate("panel", {{0, 0, 0}}).scale("beam", {{0, 1, 1}})
            .attach("panel", {{0, nullptr}}).attach("beam", {{0, nullptr}});
        return writeSkeleton(root, {"props_spine/hologram", "Hologram.atlas", "Hologram.json", "skel_hologram.png"},
                             parts(), s);
    }

    DataGen::Registration reg("skeleton: hologram", &generateHologram);
}
