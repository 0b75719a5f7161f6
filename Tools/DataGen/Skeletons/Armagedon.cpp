// Armagedon, the rolling enemy: an armoured armadillo that curls into a ball.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Draws and animates a creature with two exclusive forms, a walking body and a curled ball,
    // that share one skeleton. Two helpers, one for each form, start every animation by showing
    // the pictures of one form and hiding the other's; movement is chained on afterwards. A new
    // animation should start from one of them too, and a new slot has to be keyed in both.
    std::vector<Part> parts()
    {
        using namespace Palette;
        return {
            {"shell", 220, 140, [](Pen& p) {
                 // The rectangle spans y from -100 to -40, so cutting it from the ellipse leaves a
                 // shell with a flat underside at -40.
                 p.draw(subtract(ellipse(0, -10, 100, 70), roundRect(0, -70, 120, 30, 0)), gradient(Orange, OrangeDark, 4, 0.5f));
                 for (float x : {-50.0f, 0.0f, 50.0f})
                     p.draw(capsule(x, -36, x * 0.8f, 50, 4), solid(OrangeDark, 0));
             }},
            {"ball", 170, 170, [](Pen& p) {
                 p.draw(circle(0, 0, 78), gradient(Orange, OrangeDark, 4, 0.5f));
                 p.draw(subtract(circle(0, 0, 52), circle(0, 0, 44)), solid(OrangeDark, 0));
                 // The crossed bars make the spin visible; a plain round ball would look almost
                 // still while turning.
                 p.draw(capsule(-70, 0, 70, 0, 4), solid(OrangeDark, 0));
                 p.draw(capsule(0, -70, 0, 70, 4), solid(OrangeDark, 0));
             }},
            {"head", 90, 80, [](Pen& p) {
                 p.draw(ellipse(0, 0, 38, 30), gradient(hex(0xe8c39a), hex(0xa8744a), 3));
                 p.draw(circle(-14, 6, 7), solid(Outline, 0));
                 p.draw(circle(-16, 8, 2.5f), solid(White, 0));
                 p.draw(polygon({8, 26, 18, 44, 26, 22}), solid(hex(0xa8744a), 3));
             }},
            {"head_hurt", 90, 80, [](Pen& p) {
                 // The head keeps the ellipse of the normal one, so the swap does not shift it;
                 // crossed strokes replace the eye.
                 p.draw(ellipse(0, 0, 38, 30), gradient(hex(0xf0a090), hex(0xb05a4a), 3));
                 p.draw(capsule(-22, -2, -6, 14, 3), solid(Outline, 0));
                 p.draw(capsule(-22, 14, -6, -2, 3), solid(Outline, 0));
             }},
            {"leg", 30, 50, [](Pen& p) { p.draw(roundRect(0, 0, 11, 20, 9), gradient(hex(0xe8c39a), hex(0xa8744a), 3)); }},
        };
    }

    bool generateArmagedon(const std::string& root)
    {
        SkelBuilder s;
        // Legs and ball hang on the root, so bobbing or flipping the body leaves them in place.
        // The ball's centre is 80 up with a radius of 78, which rests it just about on the ground.
        s.bone("root", "").bone("body", "root", 0, 70).bone("head", "body", -100, -10)
            .bone("leg_back", "root", 50, 24).bone("leg_front", "root", -50, 24).bone("ball", "root", 0, 80);
        // The ball slot starts without a picture, so the setup pose shows the walking form.
        s.slot("leg_back", "leg_back", "leg").slot("leg_front", "leg_front", "leg").slot("head", "head", "head")
            .slot("shell", "body", "shell").slot("ball", "ball");
        const std::string d = "default";
        s.region(d, "leg_back", "leg").region(d, "leg_front", "leg").region(d, "head", "head")
            .region(d, "head", "head_hurt").region(d, "shell", "shell").region(d, "ball", "ball");
        // Every animation keys the same slots so switching never leaves a ball and a body at once.
        const auto walking = [](AnimBuilder a) {
            return a.attach("shell", {{0, "shell"}}).attach("head", {{0, "head"}}).attach("ball", {{0, nullptr}})
                .attach("leg_back", {{0, "leg"}}).attach("leg_front", {{0, "leg"}});
        };
        const auto curled = [](AnimBuilder a) {
            return a.attach("shell", {{0, nullptr}}).attach("head", {{0, nullptr}}).attach("ball", {{0, "ball"}})
                .attach("leg_back", {{0, nullptr}}).attach("leg_front", {{0, nullptr}});
        };
        // One turn in quarter steps. Interpolation that takes the shorter way round still goes
        // forward over 90 degrees, whereas a single step from 0 to 360 could come out as no turn
        // at all. The last key at 0.5 s matches the length of both animations that use it.
        const std::vector<Key> spin = {{0, 0}, {0.125f, 90}, {0.25f, 180}, {0.375f, 270}, {0.5f, 360}};
        walking(s.anim("Idle", 1.6f)).scale("body", wave2(1.6f, 1, 0.02f, 0, 1, 0.04f, 0))
            .rotate("head", wave(1.6f, 0, 4));
        curled(s.anim("Roll", 0.5f)).rotate("ball", spin);  // rolls towards -x, counter-clockwise
        // Uncurling: the body starts at 0.6 size and 20 units low, overshoots at 0.3 s and settles
        // at its rest pose.
        walking(s.anim("Lift", 0.5f))
            .scale("body", {{0, 0.6f, 0.6f}, {0.3f, 1.08f, 1.1f}, {0.5f, 1, 1}})
            .translate("body", {{0, 0, -20}, {0.3f, 0, 6}, {0.5f, 0, 0}});
        curled(s.anim("Jump", 0.5f)).rotate("ball", spin)
            .translate("ball", {{0, 0, 0}, {0.25f, 0, 30}, {0.5f, 0, 0}});
        // The body hops 40 units up while turning over, is upside down by 0.4 s and then sinks to
        // its rest height. Shell and head turn together because the head bone is a child of the
        // body.
        walking(s.anim("Kill", 1.0f))
            .rotate("body", {{0, 0}, {0.4f, 180}})
            .translate("body", {{0, 0, 0}, {0.2f, 0, 40}, {0.4f, 0, 10}, {1.0f, 0, 0}})
            .attach("head", {{0, "head_hurt"}});
        walking(s.anim("Damage", 0.3f))
            .translate("body", {{0, 0, 0}, {0.05f, 8, 0}, {0.1f, -8, 0}, {0.15f, 4, 0}, {0.3f, 0, 0}})
            .attach("head", {{0, "head_hurt"}});
        return writeSkeleton(root, {"enemies_spine/armagedon", "Armagedon.atlas", "Armagedon.json", "skel_armagedon.png"},
                             parts(), s);
    }

    DataGen::Registration reg("skeleton: armagedon", &generateArmagedon);
}
