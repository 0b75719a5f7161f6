// Engine defaults, shots, particles, the start-up logos and the loading screen's stills.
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
        // Angles are in radians, and since y grows downwards, a rising angle turns clockwise on
        // the canvas.
        constexpr float Pi = 3.14159265f;

        // Fully opaque white: sprites tint it, and the level-change fade relies on its alpha.
        void DefaultWhite(Canvas& c) { c.Clear(Rgb(0xFFFFFF)); }

        // White so that every emitter's colour tints it; soft so particles blend into each other.
        void ParticleDot(Canvas& c)
        {
            // The width serves both axes, so the canvas has to be square. At 64 pixels the radius
            // is 30.7, and the gradient fades to zero alpha there, about 1.3 pixels short of the
            // edge, so no square outline shows around a particle.
            const float S = c.Width();
            c.Paint(Circle{S * 0.5f, S * 0.5f, S * 0.48f},
                    RadialGradient{S * 0.5f, S * 0.5f, S * 0.48f, Rgb(0xFFFFFF), Rgb(0xFFFFFF, 0)});
            c.Fill(Circle{S * 0.5f, S * 0.5f, S * 0.16f}, Rgb(0xFFFFFF, 200), S * 0.12f);
        }

        // Spread over the jelly's bounding box, so the inscribed circle is the body.
        void JellySkin(Canvas& c)
        {
            const float S = c.Width(), m = S * 0.5f;
            c.Clear(JellyDeep);
            // A radius of 0.72 S just exceeds the centre-to-corner distance of 0.707 S, so the
            // gradient covers the corners too.
            c.Paint(Circle{m, m, S * 0.72f}, RadialGradient{m * 0.85f, m * 0.8f, S * 0.62f, JellyGreen, JellyDeep});
            c.Paint(Circle{m, m * 0.9f, S * 0.3f},
                    RadialGradient{m, m * 0.9f, S * 0.3f, WithAlpha(JellyPale, 0.55f), WithAlpha(JellyPale, 0.f)});
            c.Fill(MakeRing(Circle{m, m, S * 0.47f}, S * 0.03f), WithAlpha(Darker(JellyDeep, 0.3f), 0.7f), S * 0.03f);
            for (int i = 0; i < 14; ++i)
            {
                // Streams 5, 6 and 7 give each bubble its own angle, distance and size. With
                // Hash01 between 0 and 1, a bubble reaches at most 0.33 S + 0.042 S = 0.372 S from
                // the middle, short of the dark rim at 0.47 S.
                const float a = Hash01(5, i) * 2 * Pi, d = Hash01(6, i) * S * 0.33f;
                const float r = S * (0.012f + 0.03f * Hash01(7, i));
                const float bx = m + std::cos(a) * d, by = m + std::sin(a) * d;
                c.Fill(MakeRing(Circle{bx, by, r}, S * 0.006f + 0.5f), WithAlpha(JellyPale, 0.7f));
                c.Fill(Circle{bx - r * 0.35f, by - r * 0.35f, r * 0.3f}, WithAlpha(TextWhite, 0.7f));
            }
            c.Fill(Ellipse{m * 0.62f, m * 0.5f, S * 0.12f, S * 0.06f}, WithAlpha(TextWhite, 0.8f), S * 0.02f);
            c.Fill(Circle{m * 0.9f, m * 0.42f, S * 0.025f}, WithAlpha(TextWhite, 0.8f));
        }

        // Paints back to front: glow, dark outline, shaded body, glint. The smaller radius sets
        // glow and outline, so a long ellipse gets no thicker edge than its height can carry:
        // EnemyShot's 38.4 by 16.6 body has a 2 pixel outline. The larger radius sets the
        // gradient, which starts up and left of the centre with the core colour and ends in the
        // body colour.
        void Orb(Canvas& c, float cx, float cy, float rx, float ry, Color glow, Color body, Color core)
        {
            const Ellipse shape{cx, cy, rx, ry};
            c.Glow(shape, std::min(rx, ry) * 0.9f, WithAlpha(glow, 0.75f));
            c.Fill(Grow(shape, std::min(rx, ry) * 0.12f), WithAlpha(Ink, 0.7f));
            c.Paint(shape, RadialGradient{cx - rx * 0.25f, cy - ry * 0.3f, std::max(rx, ry) * 1.2f, core, body});
            c.Fill(Ellipse{cx - rx * 0.35f, cy - ry * 0.4f, rx * 0.28f, ry * 0.2f}, WithAlpha(TextWhite, 0.85f));
        }

        void HeroShot(Canvas& c)
        {
            const float S = c.Width();
            Orb(c, S * 0.5f, S * 0.5f, S * 0.26f, S * 0.26f, JellyCyan, JellyGreen, JellyPale);
        }

        void ChargedShot(Canvas& c)
        {
            const float S = c.Width(), m = S * 0.5f;
            Orb(c, m, m, S * 0.25f, S * 0.25f, JellyCyan, JellyCyan, TextWhite);
            for (int i = 0; i < 3; ++i) // swirling charge around the core
            {
                // The three arcs start 2.09 radians apart and each sweeps 1.4, which leaves gaps
                // of about 0.69. Subtracting Pi keeps them between -Pi and Pi (the last runs from
                // 1.05 to 2.45), so none crosses the angle where atan2 wraps.
                const float a0 = i * 2 * Pi / 3;
                c.Fill(Arc{m, m, S * 0.36f, a0 - Pi, a0 - Pi + 1.4f, S * 0.035f}, WithAlpha(Gold, 0.9f));
            }
            c.Fill(Circle{m, m, S * 0.08f}, WithAlpha(Gold, 0.8f), S * 0.05f);
        }

        void EnemyShot(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Orb(c, W * 0.5f, H * 0.5f, W * 0.3f, H * 0.26f, Danger, Danger, Gold);
        }

        void BossShot(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Orb(c, W * 0.5f, H * 0.5f, W * 0.34f, H * 0.3f, Rgb(0xFF3C7A), DangerDeep, Ember);
            c.Fill(MakeRing(Ellipse{W * 0.5f, H * 0.5f, W * 0.22f, H * 0.18f}, 2.f), WithAlpha(Gold, 0.8f));
        }

        // The studio mark: white on clear, shown over black.
        void StudioLogo(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const Color white = Rgb(0xFFFFFF);
            const float r = H * 0.36f, gap = H * 0.22f;
            const float big = Canvas::FitScale("NORVALE", W * 0.62f, H * 0.42f);
            const float textW = Canvas::TextWidth("NORVALE", big);
            // Mark, gap and text are centred as one block, and the extra r moves from the block's
            // left edge to the middle of the diamond. At 512 by 128 with the text at its 317.4
            // limit, the block is 437.8 wide, its left margin 37.1 and ex 83.2.
            const float ex = (W - (2 * r + gap + textW)) * 0.5f + r, ey = H * 0.5f;
            const PolygonShape outer{{{ex, ey - r}, {ex + r, ey}, {ex, ey + r}, {ex - r, ey}}};
            const PolygonShape inner{{{ex, ey - r * 0.55f}, {ex + r * 0.55f, ey}, {ex, ey + r * 0.55f}, {ex - r * 0.55f, ey}}};
            c.Fill(MakeRing(outer, H * 0.05f), white);
            c.Fill(inner, white);
            const float textX = ex + r + gap;
            const float small = Canvas::FitScale("WES-TALMOR", textW, H * 0.2f);
            // Glyphs are 7 units tall, so a line is 7 times its scale. The sum here must match the
            // offset of the second line below, or the two lines stop being centred vertically.
            const float top = (H - (big * 7 + H * 0.08f + small * 7)) * 0.5f;
            c.Text("NORVALE", textX, top, big, white);
            c.Text("WES-TALMOR", textX, top + big * 7 + H * 0.08f, small, WithAlpha(white, 0.85f));
        }

        // The second logo, on its black ground.
        void PartnerLogo(Canvas& c)
        {
            const float S = c.Width(), m = S * 0.5f;
            c.Clear(Rgb(0x000000));
            const float cy = S * 0.4f;
            c.Glow(Circle{m, cy, S * 0.26f}, S * 0.08f, WithAlpha(Ember, 0.45f));
            c.Fill(MakeRing(Circle{m, cy, S * 0.26f}, S * 0.04f), Gold);
            // A small tower inside the ring.
            const PolygonShape tower{{{m - S * 0.07f, cy + S * 0.16f},
                                      {m - S * 0.045f, cy - S * 0.08f},
                                      {m - S * 0.1f, cy - S * 0.08f},
                                      {m - S * 0.1f, cy - S * 0.16f},
                                      {m + S * 0.1f, cy - S * 0.16f},
                                      {m + S * 0.1f, cy - S * 0.08f},
                                      {m + S * 0.045f, cy - S * 0.08f},
                                      {m + S * 0.07f, cy + S * 0.16f}}};
            c.Paint(tower, VerticalGradient{cy - S * 0.16f, cy + S * 0.16f, Gold, Ember});
            c.Fill(RoundRect{m - S * 0.02f, cy + S * 0.06f, m + S * 0.02f, cy + S * 0.16f, S * 0.02f}, Rgb(0x000000));
            const float scale = Canvas::FitScale("TORVELIN", S * 0.8f, S * 0.1f);
            c.Label("TORVELIN", m, S * 0.82f, scale, TextWhite);
        }

        // Behind the press-start prompt: the game's title over the night.
        void TitleBackground(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, NavyLight, 90, 17);
            c.Fill(Circle{W * 0.15f, H * 0.18f, H * 0.06f}, Rgb(0xE9F3FF));
            // The outline starts and ends at the bottom corners so that the polygon closes below
            // the 25 sampled surface points, which lie between 0.84 H and 0.96 H.
            std::vector<Point> hill{{0, H}};
            for (int i = 0; i <= 24; ++i)
            {
                const float x = W * i / 24.f;
                hill.push_back({x, H * 0.9f - H * 0.06f * std::sin(x / W * 5.f + 1.f)});
            }
            hill.push_back({W, H});
            c.FillPolygon(hill, Rgb(0x10604F));
            // Title in jelly letters.
            const std::string title = "PLIM";
            const float scale = 14.f;
            const float tx = (W - Canvas::TextWidth(title, scale)) * 0.5f, ty = H * 0.14f;
            const TextShape letters(title, tx, ty, scale);
            // Each layer covers part of the one before: glow, ink grown by 6.3 pixels, the jelly
            // gradient, then a white sheen that fades out by the third of the seven glyph rows.
            // The scale is fixed in pixels, so the title does not follow the canvas size.
            c.Glow(letters, scale * 1.5f, WithAlpha(JellyCyan, 0.5f));
            c.Fill(Grow(letters, scale * 0.45f), Ink);
            c.Paint(letters, VerticalGradient{ty, ty + 7 * scale, JellyPale, JellyDeep});
            c.Paint(letters, VerticalGradient{ty, ty + 3 * scale, WithAlpha(TextWhite, 0.4f), WithAlpha(TextWhite, 0.f)});
            c.Label("A JELLY ADVENTURE", W * 0.5f, ty + 7 * scale + 18, 2, TextDim, Ink, 1, 0);
            JellyHero(c, W * 0.18f, H * 0.86f, H * 0.08f, 0.f, 0.6f);
            RedJelly(c, W * 0.84f, H * 0.84f, H * 0.06f);
        }

        void PressStart(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            // The limits leave room for the glow. At 320 by 96 the text is at most 48 tall, so
            // scale stays within 6.86 and the glow within 9.6 pixels, against a margin of at least
            // 24 above and below.
            const float scale = Canvas::FitScale("PRESS SPACE", W * 0.86f, H * 0.5f);
            const TextShape text("PRESS SPACE", (W - Canvas::TextWidth("PRESS SPACE", scale)) * 0.5f,
                                 (H - 7 * scale) * 0.5f, scale);
            c.Glow(text, scale * 1.4f, WithAlpha(JellyCyan, 0.6f));
            c.Fill(Grow(text, scale * 0.5f), Ink);
            c.Fill(text, TextWhite);
        }

        void LoadingBackground(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            c.Paint(RoundRect{0, 0, W, H, 0}, RadialGradient{W * 0.5f, H * 0.5f, W * 0.7f, Navy, NavyDeep});
            // A faint honeycomb of jelly cells.
            const float r = 22;
            // Both loops run up to r past the canvas so that cells cut by the right and bottom
            // edges are still drawn: 11 rows of 15 at 512 by 320.
            for (int row = 0; row * r * 1.5f < H + r; ++row)
                for (int col = 0; col * r * 1.73f < W + r; ++col)
                {
                    // Odd rows shift by half a column, which makes the pointed-top hexagons
                    // interlock; their corners at 0.92 r leave a thin gap between neighbours.
                    const float hx = col * r * 1.732f + (row % 2) * r * 0.866f, hy = row * r * 1.5f;
                    std::vector<Point> hex;
                    for (int k = 0; k < 6; ++k)
                        hex.push_back({hx + r * 0.92f * std::cos(k * Pi / 3 + Pi / 6),
                                       hy + r * 0.92f * std::sin(k * Pi / 3 + Pi / 6)});
                    // Columns stay below 97, so row * 97 + col is unique and each cell gets its
                    // own faint alpha.
                    c.Fill(MakeRing(PolygonShape{hex}, 1.2f), WithAlpha(JellyCyan, 0.06f + 0.05f * Hash01(3, row * 97 + col)));
                }
        }

        // Each entry gives path, width, height and painter. ParticleDot, JellySkin, HeroShot,
        // ChargedShot and PartnerLogo measure by width alone, so their entries must stay square.
        std::vector<ImageJob> Jobs()
        {
            const std::string t = "Resources/Textures/";
            return {
                {t + "Default.png", 32, 32, DefaultWhite},
                {t + "DefaultParticle.png", 64, 64, ParticleDot},
                {t + "jelly.png", 256, 256, JellySkin},
                {t + "Bullets/balas.png", 64, 64, HeroShot},
                {t + "Bullets/powerfullShot.png", 128, 128, ChargedShot},
                {t + "Bullets/balas antiplim.png", 128, 64, EnemyShot},
                {t + "Bullets/Bullet Boss.png", 128, 64, BossShot},
                {t + "Norvale_WES-TALMOR_WEB_WHITE.png", 512, 128, StudioLogo},
                {t + "TorvelinLogo_Fondo_Negro.png", 256, 256, PartnerLogo},
                {t + "fondo_menu.png", 512, 288, TitleBackground},
                {t + "press_start.png", 320, 96, PressStart},
                {t + "Loading/LoadBack.png", 512, 320, LoadingBackground},
                {t + "Loading/LoadText.png", 320, 64, [](Canvas& c) { TextLabel(c, "LOADING", TextWhite, 0.7f); }},
            };
        }

        bool GenerateEffectImages(const std::string& root)
        {
            return RunJobs(root, Jobs());
        }

        // GenerateEffectImages is not called by name; constructing this object at static
        // initialisation hands over its address. The unnamed namespace keeps reg apart from the
        // same-named objects of the other generators.
        Registration reg("effect-images", &GenerateEffectImages);
    }
}
