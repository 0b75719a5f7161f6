// Harmless critters: a rat that scurries and a little robot that hops. Their
// drivers stack animations on new tracks, so each pair keys the same bones.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Builds two small animals of the scenery, each with its own parts, rig and a pair of
    // animations, one resting and one moving. The two generators share no state and are registered
    // separately, so either can change alone. Within a pair, a value moved by one animation is
    // also keyed by the other, if only at rest; otherwise a pose from a lower track would show
    // through.
    bool generateRat(const std::string& root)
    {
        using namespace Palette;
        const std::vector<Part> parts = {
            {"rat_body", 150, 80, [](Pen& p) {
                 // The large ellipse is the body and the small one at the left the head, so the
                 // rat faces -x.
                 p.draw(unite(ellipse(10, 0, 52, 28), ellipse(-46, 6, 26, 18)), gradient(hex(0xa7a2b0), hex(0x5f5a6a), 3, 0.4f));
                 p.draw(circle(-30, 26, 11), gradient(hex(0xf3b3c0), hex(0xa7a2b0), 3));
                 p.draw(circle(-54, 10, 4), solid(Outline, 0));
                 p.draw(circle(-72, 4, 5), solid(hex(0xf38aa0), 2));
             }},
            {"rat_tail", 90, 30, [](Pen& p) { p.draw(capsule(-38, 0, 38, 6, 4), solid(hex(0xf3b3c0), 2)); }},
            {"rat_leg", 16, 24, [](Pen& p) { p.draw(capsule(0, 6, 0, -6, 4), solid(hex(0x5f5a6a), 2)); }},
        };
        SkelBuilder s;
        // The legs hang on the root, so the body can bob without lifting the feet.
        s.bone("root", "").bone("body", "root", 0, 40).bone("tail", "body", 60, 0).bone("leg_a", "root", -24, 10)
            .bone("leg_b", "root", 30, 10);
        s.slot("tail", "tail", "rat_tail").slot("leg_a", "leg_a", "rat_leg").slot("leg_b", "leg_b", "rat_leg")
            .slot("body", "body", "rat_body");
        // The tail picture reaches 38 units left of its centre; moving it 36 to the right puts
        // that end at the bone, so the tail wags from its base.
        s.region("default", "tail", "rat_tail", 36, 0).region("default", "leg_a", "rat_leg")
            .region("default", "leg_b", "rat_leg").region("default", "body", "rat_body");
        // The zero leg keys put the feet back at rest, which matters when this plays over Run.
        s.anim("Idle", 1.2f).translate("body", wave2(1.2f, 0, 0, 0, 0, 1.5f, 0)).rotate("tail", wave(1.2f, 0, 10))
            .translate("leg_a", {{0, 0, 0}}).translate("leg_b", {{0, 0, 0}});
        // The opposite sign and the phases 0.25 and 0.75 make one leg repeat the other's step half
        // a cycle later. The height swings by 2 around 2, so a foot moves between 0 and 4 and does
        // not dip below its rest height.
        s.anim("Run", 0.24f).translate("body", wave2(0.24f, 0, 0, 0, 2, 3, 0, 6)).rotate("tail", wave(0.24f, 0, 18, 0, 6))
            .translate("leg_a", wave2(0.24f, 0, 10, 0, 2, 2, 0.25f, 6))
            .translate("leg_b", wave2(0.24f, 0, -10, 0, 2, 2, 0.75f, 6));
        return writeSkeleton(root, {"critters_spine/rat", "Rat.atlas", "Rat.json", "skel_rat.png"}, parts, s);
    }

    bool generateRobot(const std::string& root)
    {
        using namespace Palette;
        const std::vector<Part> parts = {
            {"robot_body", 110, 100, [](Pen& p) {
                 p.draw(roundRect(0, 0, 46, 40, 14), gradient(Steel, SteelDark, 4, 0.4f));
                 p.draw(roundRect(-6, 8, 30, 14, 7), solid(hex(0x1b2232), 3));
                 p.draw(circle(-18, 8, 5), solid(Holo, 0));
                 p.draw(circle(4, 8, 5), solid(Holo, 0));
             }},
            {"robot_antenna", 20, 60, [](Pen& p) {
                 p.draw(capsule(0, -24, 0, 14, 3), solid(SteelDark, 2));
                 p.draw(circle(0, 20, 6), solid(Danger, 2));
             }},
            {"robot_wheel", 50, 50, [](Pen& p) {
                 p.draw(circle(0, 0, 20), gradient(hex(0x3a4150), hex(0x1b2232), 3));
                 p.draw(circle(0, 0, 7), solid(Steel, 0));
             }},
        };
        SkelBuilder s;
        // The antenna stands on the body's top edge, 40 above its centre, and moves with it. The
        // wheel belongs to the root and stays put when the body shakes or hops.
        s.bone("root", "").bone("body", "root", 0, 70).bone("antenna", "body", 20, 40).bone("wheel", "root", 0, 22);
        s.slot("antenna", "antenna", "robot_antenna").slot("wheel", "wheel", "robot_wheel")
            .slot("body", "body", "robot_body");
        // The antenna's stem starts 24 below the picture's centre, so raising the picture by 24
        // makes it bend at its foot.
        s.region("default", "antenna", "robot_antenna", 0, 24).region("default", "wheel", "robot_wheel")
            .region("default", "body", "robot_body");
        // Rough idling: a shaky engine.
        s.anim("IdleRough", 0.4f)
            .translate("body", {{0, 0, 0}, {0.1f, 2, 1}, {0.2f, -1, 0}, {0.3f, 1, 2}, {0.4f, 0, 0}})
            .rotate("antenna", wave(0.4f, 0, 8, 0, 4)).scale("body", {{0, 1, 1}});
        // The body squashes and dips 8 units at 0.1 s, stretches on the way up, peaks at 50 at 0.4
        // s and squashes again on landing at 0.7 s. The antenna lags behind and leans furthest at
        // the top.
        s.anim("Jump", 0.8f)
            .translate("body", {{0, 0, 0}, {0.1f, 0, -8}, {0.4f, 0, 50}, {0.7f, 0, 0}, {0.8f, 0, 0}})
            .rotate("antenna", {{0, 0}, {0.4f, -25}, {0.8f, 0}})
            .scale("body", {{0, 1, 1}, {0.1f, 1.15f, 0.85f}, {0.3f, 0.92f, 1.1f}, {0.7f, 1.12f, 0.88f}, {0.8f, 1, 1}});
        return writeSkeleton(root, {"critters_spine/robot", "Robot.atlas", "Robot.json", "skel_robot.png"}, parts, s);
    }

    DataGen::Registration regRat("skeleton: rat", &generateRat);
    DataGen::Registration regRobot("skeleton: robot", &generateRobot);
}
