// Blarg, the flying enemy: a purple bat-like ball with flapping wings.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Draws a winged ball and animates its flight, attack, hurt and death. Body, wings and face
    // are separate bones, with wings and face carried by the body, so a shake or tilt of the body
    // moves the whole creature. Each animation keys the body's place and turn, both wings, the eye
    // and the mouth, even where a value only rests, so none of these is left over from the
    // animation before it. Keep to that when adding one.
    std::vector<Part> parts()
    {
        using namespace Palette;
        return {
            {"wing", 150, 90, [](Pen& p) {
                 p.draw(polygon({-70, 30, 60, 38, 70, -10, 40, -30, 20, -6, 0, -36, -24, -8, -46, -30}),
                        gradient(Purple, PurpleDark, 3));
             }},
            {"body", 140, 140, [](Pen& p) {
                 p.draw(circle(0, 0, 62), gradient(Purple, PurpleDark, 4, 0.6f));
                 p.draw(polygon({-40, 50, -20, 78, -6, 56}), solid(PurpleDark, 3));
                 p.draw(polygon({40, 50, 20, 78, 6, 56}), solid(PurpleDark, 3));
             }},
            {"eye", 70, 60, [](Pen& p) {
                 p.draw(ellipse(0, 0, 28, 24), solid(Yellow, 3));
                 // The pupil sits left of the eye's centre, in line with the face bone's shift to
                 // the left: the creature looks towards -x.
                 p.draw(ellipse(-8, -2, 7, 15), solid(Outline, 0));
             }},
            {"eye_hurt", 70, 60, [](Pen& p) {
                 p.draw(capsule(-16, -12, 16, 12, 5), solid(Outline, 0));
                 p.draw(capsule(-16, 12, 16, -12, 5), solid(Outline, 0));
             }},
            {"mouth", 70, 30, [](Pen& p) {
                 // Cutting the higher ellipse out of the lower one leaves a thin smile: in the
                 // middle it runs from y -8 up to 0.
                 p.draw(subtract(ellipse(0, 4, 26, 12), ellipse(0, 12, 28, 12)), solid(Outline, 0));
             }},
            {"mouth_open", 70, 50, [](Pen& p) {
                 p.draw(ellipse(0, 0, 26, 18), solid(hex(0x2a0c2a), 3));
                 p.draw(polygon({-18, 12, -12, -2, -6, 14}), solid(White, 0));
                 p.draw(polygon({18, 12, 12, -2, 6, 14}), solid(White, 0));
             }},
        };
    }

    bool generateBlarg(const std::string& root)
    {
        SkelBuilder s;
        s.bone("root", "").bone("body", "root", 0, 90)
            .bone("wing_back", "body", 30, 20).bone("wing_front", "body", -30, 20)
            .bone("face", "body", -14, 0);
        // Slots are drawn in this order, so one wing lies behind the body and the other in front
        // of the face.
        s.slot("wing_back", "wing_back", "wing").slot("body", "body", "body")
            .slot("eye", "face", "eye").slot("mouth", "face", "mouth").slot("wing_front", "wing_front", "wing");
        const std::string d = "default";
        // Both wings use one picture; the back one is mirrored by the x scale of -1. The 60 unit
        // shift puts the inner end of the wing at the bone, so it flaps from the shoulder and not
        // around its middle.
        s.region(d, "wing_back", "wing", 60, 10, 0, "", -1, 1).region(d, "wing_front", "wing", -60, 10)
            .region(d, "body", "body").region(d, "eye", "eye", 0, 14).region(d, "eye", "eye_hurt", 0, 14)
            .region(d, "mouth", "mouth", 0, -28).region(d, "mouth", "mouth_open", 0, -30);
        // Callers pass opposite amplitudes for the two wings, since mirrored wings must turn in
        // opposite directions to rise together.
        const auto flap = [](float period, float amp) { return wave(period, 0, amp, 0, 8); };
        s.anim("Idle", 0.6f)
            .translate("body", wave2(0.6f, 0, 0, 0, 0, 8, 0.25f, 8))
            .rotate("wing_front", flap(0.6f, -30)).rotate("wing_back", flap(0.6f, 30))
            .rotate("body", {{0, 0}})
            .attach("eye", {{0, "eye"}}).attach("mouth", {{0, "mouth"}});
        // A fixed 25 degree tilt with wings beating twice as fast as in Idle.
        s.anim("Descending", 0.3f)
            .translate("body", {{0, 0, 0}})
            .rotate("body", {{0, 25}})
            .rotate("wing_front", flap(0.3f, -40)).rotate("wing_back", flap(0.3f, 40))
            .attach("eye", {{0, "eye"}}).attach("mouth", {{0, "mouth_open"}});
        // The body draws back 14 units by 0.15 s, lunges 24 units towards -x by 0.3 s and returns
        // by 0.5 s. The mouth closes just before the end, at 0.45 s.
        s.anim("Attack", 0.5f)
            .translate("body", {{0, 0, 0}, {0.15f, 14, 6}, {0.3f, -24, -4}, {0.5f, 0, 0}})
            .rotate("body", {{0, -10}, {0.3f, 15}, {0.5f, 0}})
            .rotate("wing_front", {{0, -50}, {0.3f, 30}, {0.5f, 0}}).rotate("wing_back", {{0, 50}, {0.3f, -30}, {0.5f, 0}})
            .attach("eye", {{0, "eye"}}).attach("mouth", {{0, "mouth_open"}, {0.45f, "mouth"}});
        // The shake is over at 0.2 s, but the hurt face and wing pose hold for the full 0.4 s.
        s.anim("Damage", 0.4f)
            .translate("body", {{0, 0, 0}, {0.05f, 10, 0}, {0.1f, -10, 0}, {0.15f, 6, 0}, {0.2f, 0, 0}})
            .rotate("body", {{0, 0}})
            .rotate("wing_front", {{0, 20}}).rotate("wing_back", {{0, -20}})
            .attach("eye", {{0, "eye_hurt"}}).attach("mouth", {{0, "mouth_open"}});
        // Nearly upside down, sunk 20 units and with still wings, the body only sways a little.
        s.anim("Death2", 1.0f)
            .translate("body", wave2(1.0f, 0, 3, 0, -20, 4, 0.25f, 8))
            .rotate("body", {{0, 160}})
            .rotate("wing_front", {{0, 40}}).rotate("wing_back", {{0, -40}})
            .attach("eye", {{0, "eye_hurt"}}).attach("mouth", {{0, "mouth_open"}});
        return writeSkeleton(root, {"enemies_spine/blarg", "Blarg.atlas", "Blarg.json", "skel_blarg.png"}, parts(), s);
    }

    DataGen::Registration reg("skeleton: blarg", &generateBlarg);
}
