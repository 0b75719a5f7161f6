// Interface panels drawn as skeletons: the in-game pause panel and the options
// screen's background ("Menu"). Both pop open by scaling from their centre.
#include "Generator.h"
#include "Skeletons/SkeletonWriter.h"

namespace
{
    using namespace SkelGen;
    using namespace Palette;

    // The two gradient ends are slightly see-through at 0.96 alpha; Rim takes the default alpha of
    // 1 and is weakened only where it is drawn.
    const Rgba PanelTop = hex(0x2b3a5c, 0.96f), PanelBottom = hex(0x141b2e, 0.96f), Rim = hex(0x7dfbd8);

    // Draws back to front, so each layer covers the last. The part's window has to hold the
    // outlines too: for the pause panel the title plate reaches 259 + 34 + 6 = 299 of the 300
    // units above the centre.
    void framedPanel(Pen& p, float halfW, float halfH, float titleHalfW, const char* title)
    {
        p.draw(roundRect(0, 0, halfW, halfH, 40), gradient(PanelTop, PanelBottom, 8));
        // Cutting a rectangle inset by 20 out of one inset by 14 leaves a rim 6 units wide.
        p.draw(subtract(roundRect(0, 0, halfW - 14, halfH - 14, 30), roundRect(0, 0, halfW - 20, halfH - 20, 26)),
               solid(withAlpha(Rim, 0.8f), 0));
        // Only the first entry spells out std::tuple; the list takes its element type from it, and
        // the other two convert to that.
        for (auto [x, y, r] : {std::tuple{-halfW + 60, halfH - 60, 14.f}, {halfW - 60, -halfH + 60, 18.f},
                               {halfW - 110, -halfH + 50, 9.f}})
            p.draw(circle(x, y, r), gradient(JellyLight, JellyDark, 3, 0.8f));
        if (title)
        {
            p.draw(roundRect(0, halfH - 6, titleHalfW, 34, 24), gradient(JellyLight, JellyDark, 6, 0.6f));
            p.text(title, 0, halfH - 6, 36, solid(Outline, 0));
        }
    }

    bool generatePause(const std::string& root)
    {
        // The pause menu places its buttons up and to the left of the panel's origin.
        const std::vector<Part> parts = {
            {"pause_panel", 900, 600, [](Pen& p) { framedPanel(p, 430, 265, 120, "PAUSE"); }},
            {"pause_shine", 120, 540, [](Pen& p) {
                 p.draw(polygon({-20, -260, 40, -260, 20, 260, -40, 260}), solid(hex(0xffffff, 0.12f), 0));
             }},
        };
        SkelBuilder s;
        s.bone("root", "").bone("panel", "root", -168, 440).bone("shine", "panel", -380, 0);
        s.slot("panel", "panel", "pause_panel").slot("shine_mask", "panel", "shine_mask");
        // The clip corners are the panel's half sizes less 20 (430 - 20 = 410, 265 - 20 = 245),
        // which is the inner edge of the rim.
        s.clip("default", "shine_mask", "shine_mask", "", {-410, -245, 410, -245, 410, 245, -410, 245});
        // The shine sweeping across is clipped to the panel so it never spills past the frame.
        s.slot("shine_art", "shine").region("default", "shine_art", "pause_shine");
        s.region("default", "panel", "pause_panel");
        // The keys at time 0 put the shine back at its start and empty its slot, so nothing left
        // from a sweep shows while the panel grows.
        s.anim("Open", 0.35f)
            .scale("panel", {{0, 0.05f, 0.05f}, {0.25f, 1.06f, 1.06f}, {0.35f, 1, 1}})
            .translate("shine", {{0, 0, 0}}).attach("shine_art", {{0, nullptr}});
        // The shine travels 760 units, from -380 to 380, in 1.2 s and is then detached. It rests
        // unseen until 2.4 s, which hides the jump back to the start on a repeat.
        s.anim("Opened", 2.4f)
            .scale("panel", {{0, 1, 1}})
            .translate("shine", {{0, 0, 0}, {1.2f, 760, 0}, {2.4f, 760, 0}})
            .attach("shine_art", {{0, "pause_shine"}, {1.2f, nullptr}});
        s.anim("Close", 0.35f)
            .scale("panel", {{0, 1, 1}, {0.1f, 1.06f, 1.06f}, {0.35f, 0.05f, 0.05f}})
            .translate("shine", {{0, 0, 0}}).attach("shine_art", {{0, nullptr}});
        // At 0.5 pixels per unit the 900 x 600 panel takes 450 x 300 pixels on the page.
        return writeSkeleton(root, {"Pause", "Pause.atlas", "Pause.json", "skel_pause_panel.png", 0.5f}, parts, s);
    }

    bool generateMenu(const std::string& root)
    {
        // 1280 x 720 units: the whole options screen at transform scale 1 (12.8 x 7.2 world units).
        const std::vector<Part> parts = {
            {"menu_back", 1280, 720, [](Pen& p) { framedPanel(p, 620, 340, 200, "OPTIONS"); }},
        };
        SkelBuilder s;
        s.bone("root", "").bone("panel", "root");
        s.slot("panel", "panel", "menu_back").region("default", "panel", "menu_back");
        s.anim("Open", 0.5f).scale("panel", {{0, 0.1f, 0.1f}, {0.35f, 1.04f, 1.04f}, {0.5f, 1, 1}});
        return writeSkeleton(root, {"Menu", "Menu.atlas", "Menu.json", "skel_menu_options.png", 0.5f}, parts, s);
    }

    DataGen::Registration regPause("skeleton: pause panel", &generatePause);
    DataGen::Registration regMenu("skeleton: options background", &generateMenu);
}
