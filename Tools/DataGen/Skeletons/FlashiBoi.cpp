// The flashing enemy: a lantern creature whose bulb bursts into light.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;

    // Draws a lantern creature and animates its idle, flash and hurt states. The bulb is a bone on
    // the body and carries both the bulb picture and the large burst, so scaling that bone
    // brightens and grows them together. Every animation keys the burst and the body picture, so
    // an interrupted flash or hurt face does not linger.
    std::vector<Part> parts()
    {
        using namespace Palette;
        return {
            {"lamp_body", 150, 150, [](Pen& p) {
                 p.draw(roundRect(0, -10, 60, 56, 26), gradient(Steel, SteelDark, 4, 0.4f));
                 p.draw(circle(-20, 0, 12), solid(White, 3));
                 p.draw(circle(20, 0, 12), solid(White, 3));
                 p.draw(circle(-24, 0, 6), solid(Outline, 0));
                 p.draw(circle(16, 0, 6), solid(Outline, 0));
             }},
            {"lamp_body_hurt", 150, 150, [](Pen& p) {
                 p.draw(roundRect(0, -10, 60, 56, 26), gradient(hex(0xd0a0a8), hex(0x7a4a58), 4, 0.4f));
                 // The crosses are centred at -20 and 20, where the normal body has its eyes; the
                 // left one spans x from -29 to -11.
                 for (float cx : {-20.0f, 20.0f})
                 {
                     p.draw(capsule(cx - 9, -9, cx + 9, 9, 3.5f), solid(Outline, 0));
                     p.draw(capsule(cx - 9, 9, cx + 9, -9, 3.5f), solid(Outline, 0));
                 }
             }},
            {"bulb", 90, 90, [](Pen& p) { p.draw(circle(0, 0, 36), gradient(hex(0xfff6c0), Gold, 4, 0.8f)); }},
            {"burst", 300, 300, [](Pen& p) {
                 p.draw(circle(0, 0, 140), gradient(hex(0xfff8d0, 0.0f), hex(0xfff8d0, 0.0f), 0));
                 // Discs with radii 140, 114, 88, 62 and 36 overlap, so the light builds up
                 // towards the middle: one layer of 0.16 at the rim, five at the centre, or about
                 // 0.58 in all.
                 for (int i = 0; i < 5; ++i)
                     p.draw(circle(0, 0, 140 - i * 26.0f), solid(hex(0xfff4b0, 0.16f), 0));
                 p.draw(star(0, 0, 120, 40, 10), solid(hex(0xffffff, 0.55f), 0));
             }},
        };
    }

    bool generateFlashiBoi(const std::string& root)
    {
        SkelBuilder s;
        s.bone("root", "").bone("body", "root", 0, 80).bone("bulb", "body", 0, 80);
        // The burst comes first so that it is drawn behind body and bulb, and it has no picture
        // until Flash shows it.
        s.slot("burst", "bulb").slot("body", "body", "lamp_body").slot("bulb", "bulb", "bulb");
        s.region("default", "body", "lamp_body").region("default", "body", "lamp_body_hurt")
            .region("default", "bulb", "bulb").region("default", "burst", "burst");
        s.anim("Idle", 1.6f).scale("bulb", wave2(1.6f, 1, 0.05f, 0, 1, 0.05f, 0)).translate("body", wave2(1.6f, 0, 0, 0, 0, 4, 0))
            .scale("body", {{0, 1, 1}}).attach("burst", {{0, nullptr}}).attach("body", {{0, "lamp_body"}});
        // The bulb jumps to 1.4 within 0.1 s and then fades back slowly. The burst goes out at 0.4
        // s, leaving 0.2 s for the bulb to settle.
        s.anim("Flash", 0.6f).scale("bulb", {{0, 1, 1}, {0.1f, 1.4f, 1.4f}, {0.3f, 1.1f, 1.1f}, {0.6f, 1, 1}})
            .translate("body", {{0, 0, 0}}).scale("body", {{0, 1, 1}, {0.1f, 1.05f, 0.95f}, {0.3f, 1, 1}})
            .attach("burst", {{0, "burst"}, {0.4f, nullptr}}).attach("body", {{0, "lamp_body"}});
        // The effects end one after another: the shake at 0.25 s, the squash at 0.3 s, the hurt
        // face at 0.35 s and the shrunken bulb at 0.4 s.
        s.anim("Damage", 0.4f).scale("bulb", {{0, 0.8f, 0.8f}, {0.4f, 1, 1}})
            .translate("body", {{0, 0, 0}, {0.05f, 8, 0}, {0.1f, -8, 0}, {0.15f, 4, 0}, {0.25f, 0, 0}})
            .scale("body", {{0, 1.1f, 0.9f}, {0.3f, 1, 1}})
            .attach("burst", {{0, nullptr}}).attach("body", {{0, "lamp_body_hurt"}, {0.35f, "lamp_body"}});
        return writeSkeleton(root, {"enemies_spine/flashiboi", "FlashiBoi.atlas", "FlashiBoi.json", "skel_flashiboi.png"},
                             parts(), s);
    }

    DataGen::Registration reg("skeleton: flashing enemy", &generateFlashiBoi);
}
