// The main menu's backdrop: the night of the other screens, kept quiet where the buttons
// (left) and the options panel (right) stand, with the hero resting on the hill between.
#include "Generator.h"
#include "Images/Style.h"

#include <cmath>
#include <string>
#include <vector>

namespace DataGen::Images
{
    using namespace Style;

    namespace
    {
        void Hill(Canvas& c, float baseY, float amplitude, float phase, Color fill)
        {
            const float W = c.Width(), H = c.Height();
            std::vector<Point> pts{{0, H}};
            for (int i = 0; i <= 40; ++i)
            {
                const float x = W * i / 40.f;
                pts.push_back({x, baseY - amplitude * (0.6f * std::sin(x / W * 5.f + phase) +
                                                       0.4f * std::sin(x / W * 11.f + phase * 2.f))});
            }
            pts.push_back({W, H});
            c.FillPolygon(pts, fill);
        }

        void MainMenuBackground(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, NavyLight, 80, 57);
            // A small moon tucked into the top-right corner, clear of the sound panel.
            const Circle moon{W * 0.95f, H * 0.08f, H * 0.055f};
            c.Glow(moon, H * 0.08f, WithAlpha(JellyCyan, 0.3f));
            c.Fill(moon, Rgb(0xE9F3FF));
            Hill(c, H * 0.83f, H * 0.035f, 1.3f, Rgb(0x1B3564));
            Hill(c, H * 0.9f, H * 0.025f, 4.1f, Rgb(0x10604F));
            for (int i = 0; i < 6; ++i) // jelly bubbles drifting up from the hero, growing as they rise
            {
                const float bx = W * (0.66f + 0.05f * (Hash01(61, i) - 0.5f) + 0.008f * i);
                const float by = H * (0.74f - 0.075f * i);
                const float r = 1.5f + 0.6f * i + 1.5f * Hash01(63, i);
                c.Fill(MakeRing(Circle{bx, by, r}, 1.f), WithAlpha(JellyCyan, 0.5f - 0.05f * i));
            }
            JellyHero(c, W * 0.66f, H * 0.86f, H * 0.06f, 0.f, -0.4f);
        }

        bool GenerateMenuScreens(const std::string& root)
        {
            return RunJobs(root, {{"Resources/Textures/Menu/MainMenuBackground.png", 512, 288, MainMenuBackground}});
        }

        Registration reg("menu-screens", &GenerateMenuScreens);
    }
}
