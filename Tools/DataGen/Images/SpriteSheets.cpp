// Sprite sheets: every picture of "Resources/JSON/Resources/ResourcesAnimations.json".
// Frames are laid out left to right, top to bottom, frame 0 in the top-left cell, which is
// where the sprite animation starts playing; each frame is painted on its own cell canvas
// so nothing spills into its neighbours.
#include "Generator.h"
#include "Images/Style.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace DataGen::Images
{
    using namespace Style;

    namespace
    {
        constexpr float Pi = 3.14159265f;

        // One output picture and how to fill it. GenerateSpriteSheets gives draw a new canvas of
        // cellW by cellH for each frame, so a painter measures against its cell and knows nothing
        // of the sheet. Frames beyond columns * rows are not drawn, so the grid has to be large
        // enough for them.
        struct Sheet
        {
            std::string path;
            int columns, rows, frames, cellW, cellH;
            // A std::function takes both the plain painters and the lambdas that add an accent
            // colour for VolumeBar.
            std::function<void(Canvas&, int frame)> draw;
        };

        // ---- Loading screen.

        // The hero hops in place: up, squash on landing, stretch on take-off.
        void LoadingHop(Canvas& c, int frame)
        {
            const float S = c.Width();
            // Dividing by 8 and not 7 keeps the loop even: frame 0 is on the ground, frame 4 at
            // the top (25.6 pixels up in a 128 cell), frame 7 is 9.8 pixels up, and the next step
            // is frame 0 again.
            const float phase = frame / 8.f;
            const float lift = std::sin(phase * Pi) * S * 0.2f;
            const float squash = frame == 0 ? 0.16f : (frame == 7 || frame == 1 ? 0.06f : -0.05f);
            const float ground = S * 0.86f;
            // The shadow narrows as the hero rises, from full width on the ground to a third at
            // the top, where lift is 0.2 S. Lift has to stay below 0.3 S or the width would reach
            // zero.
            const float shadow = 1.f - lift / (S * 0.3f);
            c.Fill(Ellipse{S * 0.5f, ground, S * 0.26f * shadow, S * 0.045f}, Color{0, 0, 0, 110}, S * 0.04f);
            JellyHero(c, S * 0.5f, ground - S * 0.25f - lift, S * 0.25f, squash, 0.2f * std::sin(phase * 2 * Pi));
        }

        // One, two, three dots, then three dimmed: the dots never all vanish.
        void LoadingDots(Canvas& c, int frame)
        {
            const float S = c.Width();
            const int lit = frame < 3 ? frame + 1 : 3;
            for (int i = 0; i < lit; ++i)
            {
                // Centres are fixed at 0.22, 0.5 and 0.78 of the cell, so dots already shown do
                // not move when another appears. Outlined dots are 0.23 S wide against a spacing
                // of 0.28 S, so they do not touch.
                const Circle dot{S * (0.22f + 0.28f * i), S * 0.64f, S * 0.085f};
                c.Fill(Grow(dot, S * 0.03f), Ink);
                c.Fill(dot, frame == 3 ? TextDim : TextWhite);
            }
        }

        // ---- Water splash, played once when the hero falls in.

        void WaterSplash(Canvas& c, int frame)
        {
            const float S = c.Width(), m = S * 0.5f;
            // This sheet does not loop, so t reaches exactly 1 on the last of its 16 frames.
            const float t = frame / 15.f;
            // Frames up to 10 are at full strength; then a seventh is lost per frame, giving 0.86
            // at frame 11 and 0.29 at frame 15. The last frame is therefore still faintly visible.
            const float fade = frame < 11 ? 1.f : 1.f - (frame - 10) / 7.f;
            const Color water = WithAlpha(Rgb(0x3FA9F5), fade);
            const Color foam = WithAlpha(Rgb(0xE6F7FF), fade);
            const float base = S * 0.84f;
            // Ripple rings on the surface.
            for (int k = 0; k < 2; ++k)
            {
                // The second ring trails the first by 0.25: at frame 0 neither has started, and
                // the second appears from frame 3, where 0.2 * 1.3 - 0.25 = 0.01. Skipping values
                // at or below zero keeps an unborn ring from showing as a small ellipse.
                const float rt = t * 1.3f - k * 0.25f;
                if (rt <= 0)
                    continue;
                const Ellipse ring{m, base, S * (0.08f + 0.38f * rt), S * (0.025f + 0.06f * rt)};
                c.Fill(MakeRing(ring, S * 0.02f), WithAlpha(foam, fade * (1.f - rt * 0.6f)));
            }
            // A crown of water rising then falling back.
            const float crown = std::sin(std::min(t * 1.6f, 1.f) * Pi) * S * 0.42f;
            // The crown peaks near frame 5 and the clamp on t holds it at zero from frame 10, so
            // in a 128 cell the jets show in frames 1 to 9. Without this test, flat jets would
            // leave blobs on the surface.
            if (crown > 1)
                for (int i = -2; i <= 2; ++i)
                {
                    const float x = m + i * S * 0.08f;
                    // The outermost jets, at i = -2 and 2, rise half as high as the middle one.
                    // They are also thinner and lean outwards, which gives the crown its shape.
                    const float top = base - crown * (1.f - 0.25f * std::abs(i));
                    const Capsule jet{x, base, x + i * S * 0.03f, top, S * (0.045f - 0.006f * std::abs(i))};
                    c.Fill(Grow(jet, S * 0.012f), WithAlpha(Ink, 0.5f * fade));
                    c.Paint(jet, VerticalGradient{top, base, foam, water});
                }
            // Droplets thrown out on arcs.
            for (int i = 0; i < 8; ++i)
            {
                // Even droplets go left and odd ones right. Integer i / 2 pairs them, so the
                // reaches are 0.25, 0.35, 0.45 and 0.55. At t = 1 the widest is 0.495 S from the
                // middle, just inside the cell.
                const float dir = (i % 2 ? 1.f : -1.f) * (0.25f + 0.1f * (i / 2));
                const float speed = 0.55f + 0.12f * Hash01(9, i);
                const float x = m + dir * t * S * 0.9f;
                // Height follows speed * t - 0.7 * t * t, which returns to zero at t = speed /
                // 0.7. With speeds from 0.55 to 0.67 that is between 0.79 and 0.96, so each
                // droplet has landed before the last frame, and the test below hides it once it is
                // under the surface.
                const float y = base - (speed * t - 0.7f * t * t) * S * 1.6f;
                if (y < base && t > 0.05f)
                {
                    const Circle drop{x, y, S * (0.022f + 0.012f * Hash01(10, i))};
                    c.Fill(Grow(drop, S * 0.01f), WithAlpha(Ink, 0.5f * fade));
                    c.Fill(drop, frame % 2 ? foam : water);
                }
            }
            // The surface line the splash comes out of.
            c.Fill(Ellipse{m, base, S * 0.3f, S * 0.03f}, WithAlpha(water, fade * 0.9f));
        }

        // ---- Volume bars: level 0 in the top-left cell, level 10 in the bottom-left one,
        // read left to right and top to bottom; the last cell is left empty.

        void VolumeBar(Canvas& c, int level, Color accent)
        {
            // The sheet has 12 cells for 11 levels, so frame 11 arrives here as level 11 and its
            // canvas stays untouched.
            if (level > 10)
                return;
            const float W = c.Width(), H = c.Height();
            // The trough is H - 10 tall and its corner radius is half of that, so the ends are
            // half circles. The wider margin at the bottom makes room for the shadow.
            const RoundRect trough{3, 4, W - 3, H - 6, (H - 10) * 0.5f};
            c.Shadow(trough, 0, 2, 3, Color{0, 0, 0, 130});
            c.Paint(trough, VerticalGradient{trough.y0, trough.y1, NavyDeep, Navy});
            c.StrokeInside(trough, 3, NavyEdge);
            const float x0 = trough.x0 + 10, x1 = trough.x1 - 10, gap = 4;
            // Ten segments share the width left by nine gaps. At 256 wide the inner span runs from
            // 13 to 243, so a segment is (230 - 36) / 10 = 19.4 wide and the last one ends exactly
            // at 243.
            const float segW = (x1 - x0 - gap * 9) / 10;
            for (int i = 0; i < 10; ++i)
            {
                const float sx = x0 + i * (segW + gap);
                const RoundRect seg{sx, trough.y0 + 9, sx + segW, trough.y1 - 9, 4};
                if (i < level)
                {
                    // The tint depends on the segment's place and not on the level, so a segment
                    // keeps its colour while the volume changes. Dividing by 9 gives the tenth
                    // segment the full lighter tint.
                    const Color lit = Mix(accent, Lighter(accent, 0.5f), i / 9.f);
                    c.Glow(seg, 4, WithAlpha(accent, 0.4f));
                    c.Paint(seg, VerticalGradient{seg.y0, seg.y1, Lighter(lit, 0.4f), lit});
                }
                else
                    c.Fill(seg, WithAlpha(NavyLight, 0.8f));
            }
        }

        // ---- World.

        // Dark until the hero touches it, then its jelly core fills and lights up; the sheet
        // plays once and rests on the last, fully lit frame.
        void Checkpoint(Canvas& c, int frame)
        {
            const float S = c.Width(), m = S * 0.5f;
            const float lit = frame / 7.f;
            const float base = S * 0.94f;
            // Stone base and pole.
            const PolygonShape stone{{{m - S * 0.22f, base}, {m - S * 0.16f, base - S * 0.12f},
                                      {m + S * 0.16f, base - S * 0.12f}, {m + S * 0.22f, base}}};
            c.Fill(Grow(stone, 2.5f), Ink);
            c.Paint(stone, VerticalGradient{base - S * 0.12f, base, NavyEdge, Navy});
            // The pole starts inside the stone, whose top is at base - 0.12 S, and ends behind the
            // orb, whose bottom is at 0.43 S, so neither joint shows. This relies on the orb being
            // painted afterwards.
            const RoundRect pole{m - S * 0.035f, S * 0.38f, m + S * 0.035f, base - S * 0.1f, 3};
            c.Fill(Grow(pole, 2.5f), Ink);
            c.Paint(pole, HorizontalGradient{pole.x0, pole.x1, NavyEdge, NavyLight});
            // The orb: grey glass that fills with glowing jelly from the bottom.
            const float cy = S * 0.27f, r = S * 0.16f;
            const Circle orb{m, cy, r};
            if (lit > 0)
                c.Glow(orb, S * 0.12f * lit + 2, WithAlpha(JellyGreen, 0.7f * lit));
            c.Fill(Grow(orb, 3), Ink);
            c.Paint(orb, VerticalGradient{cy - r, cy + r, Rgb(0x5A6A8C), Rgb(0x2C3656)});
            // The fill line moves from the bottom of the orb to its top as lit goes from 0 to 1.
            // In a 128 cell it is at 55.0 when empty, 37.5 at frame 3 and 14.1 when full. The
            // jelly's gradient spans the whole orb, so its colours stay in place while the level
            // rises.
            const float level = cy + r - 2 * r * lit;
            if (lit > 0) // jelly inside the glass, up to the fill line
                c.Paint(Intersect(orb, RoundRect{m - r - 2, level, m + r + 2, cy + r + 2, 0}),
                        VerticalGradient{cy - r, cy + r, JellyPale, JellyGreen});
            c.Fill(Ellipse{m - r * 0.4f, cy - r * 0.45f, r * 0.3f, r * 0.16f}, WithAlpha(TextWhite, 0.7f));
            if (frame == 7) // sparkles once lit
                for (int i = 0; i < 5; ++i)
                {
                    const float a = i * 2 * Pi / 5 + 0.3f, d = r * 1.55f;
                    const float sx = m + std::cos(a) * d, sy = cy + std::sin(a) * d;
                    c.Fill(Capsule{sx - 4, sy, sx + 4, sy, 1.2f}, JellyPale);
                    c.Fill(Capsule{sx, sy - 4, sx, sy + 4, 1.2f}, JellyPale);
                }
        }

        // A level exit: a swirling jelly ring that turns as it loops.
        void ExitPortal(Canvas& c, int frame)
        {
            const float S = c.Width(), m = S * 0.5f;
            // Each frame turns by an eighth of a circle, so frame 7 leads into frame 0 without a
            // jump.
            const float spin = frame * 2 * Pi / 8;
            const Ellipse rim{m, m, S * 0.3f, S * 0.42f};
            c.Glow(rim, S * 0.1f, WithAlpha(JellyCyan, 0.6f));
            c.Paint(rim, RadialGradient{m, m, S * 0.42f, Rgb(0x0A1230), Rgb(0x1F6A8A)});
            for (int i = 0; i < 3; ++i)
            {
                const float a0 = spin + i * 2 * Pi / 3;
                for (float r : {0.12f, 0.22f})
                {
                    // Arcs drawn on a circle then squeezed: sample the arc by short capsules.
                    for (int k = 0; k < 8; ++k)
                    {
                        const float a = a0 + k * 0.12f, b = a0 + (k + 1) * 0.12f;
                        // Stretching y by 1.4 gives the arms the proportions of the rim, 0.42 to
                        // 0.3. The outer arm reaches 0.308 S vertically and stays inside it. The
                        // width factor tapers each arm to 30 percent at its eighth piece.
                        const Capsule seg{m + std::cos(a) * S * r * 1.0f, m + std::sin(a) * S * r * 1.4f,
                                          m + std::cos(b) * S * r * 1.0f, m + std::sin(b) * S * r * 1.4f,
                                          S * 0.018f * (1.f - k / 10.f)};
                        c.Fill(seg, WithAlpha(JellyPale, 0.85f));
                    }
                }
            }
            c.StrokeInside(rim, S * 0.04f, JellyCyan);
            c.Fill(MakeRing(rim, 2.f), Ink);
        }

        // Deep water with crests that roll along as the sheet loops.
        void Water(Canvas& c, int frame)
        {
            const float W = c.Width(), H = c.Height();
            // Each frame moves the waves a quarter of a wavelength to the right, 32 pixels at a
            // width of 256, so four frames make one full wave and the loop closes. Two whole waves
            // fit the width, so the left and right edges have equal heights and copies can stand
            // side by side.
            const float shift = frame / 4.f * 2 * Pi;
            std::vector<Point> body{{0, H}};
            for (int i = 0; i <= 32; ++i)
            {
                const float x = W * i / 32.f;
                body.push_back({x, H * 0.2f + H * 0.06f * std::sin(x / W * 4 * Pi - shift)});
            }
            body.push_back({W, H});
            c.PaintPolygon(body, VerticalGradient{H * 0.14f, H, Rgb(0x2C7FC9, 235), Rgb(0x0B2352, 250)});
            for (int i = 0; i < 32; ++i)
            {
                const float xa = W * i / 32.f, xb = W * (i + 1) / 32.f;
                // This has to stay the same formula, with the same 32 steps, as the body's outline
                // above; otherwise the bright crest line would come away from the water's edge.
                const float ya = H * 0.2f + H * 0.06f * std::sin(xa / W * 4 * Pi - shift);
                const float yb = H * 0.2f + H * 0.06f * std::sin(xb / W * 4 * Pi - shift);
                c.Fill(Capsule{xa, ya, xb, yb, 2.2f}, Rgb(0xBDEBFF));
            }
            for (int i = 0; i < 6; ++i) // glints drifting with the waves
            {
                const float x = std::fmod(W * Hash01(12, i) + frame * W / 16.f, W);
                const float y = H * (0.4f + 0.45f * Hash01(13, i));
                c.Fill(Capsule{x - 6, y, x + 6, y, 1.2f}, WithAlpha(Rgb(0xBDEBFF), 0.5f));
            }
        }

        // ---- Lore pictures: one picture per column, shown one after another.

        void LoreFrame(Canvas& c, const char* line1, const char* line2)
        {
            // Callers paint their scene first and call this last, since the band and the border go
            // over it. In a 192 tall cell the band covers y from 142 to 184, so anything worth
            // seeing belongs above 142. Captions are two separate lines because nothing here wraps
            // them.
            const float W = c.Width(), H = c.Height();
            const RoundRect band{8, H - 50, W - 8, H - 8, 8};
            c.Fill(band, WithAlpha(NavyDeep, 0.9f));
            c.Label(line1, W * 0.5f, H - 38, 2, TextWhite, Ink, 1, 0);
            c.Label(line2, W * 0.5f, H - 20, 2, TextWhite, Ink, 1, 0);
            const RoundRect frame{2, 2, W - 2, H - 2, 12};
            c.StrokeInside(frame, 4, Gold);
            c.StrokeInside(Grow(frame, -4), 1.5f, Ink);
        }

        void LoreSky(Canvas& c, Color top, Color bottom, unsigned seed)
        {
            // The sky stops 4 pixels from the edge. The gold border, which covers pixels 2 to 6,
            // hides where it ends.
            const float W = c.Width(), H = c.Height();
            NightSky(c, 4, 4, W - 4, H - 4, top, bottom, 40, seed);
        }

        void LoreGround(Canvas& c, float y, Color fill)
        {
            // The parameter y is a pixel height, not a fraction. The surface swings 8 pixels
            // around it, so a y of 122 gives ground between about 114 and 130, above the caption
            // band.
            const float W = c.Width(), H = c.Height();
            std::vector<Point> hill{{4, H - 4}};
            for (int i = 0; i <= 16; ++i)
            {
                const float x = 4 + (W - 8) * i / 16.f;
                hill.push_back({x, y - 8 * std::sin(x / W * 5.f)});
            }
            hill.push_back({W - 4, H - 4});
            c.FillPolygon(hill, fill);
        }

        void LoreJellyFolk(Canvas& c, int frame)
        {
            const float W = c.Width();
            if (frame == 0)
            {
                LoreSky(c, NavyDeep, NavyLight, 51);
                LoreGround(c, 122, Rgb(0x10604F));
                for (int i = 0; i < 5; ++i)
                    JellyHero(c, 40 + i * 44.f, 112 + 4 * std::sin(i * 1.7f), 11 + 3 * Hash01(52, i), 0, i % 2 ? 0.5f : -0.5f);
                LoreFrame(c, "LONG AGO THE JELLY", "FOLK LIVED IN PEACE");
            }
            else if (frame == 1)
            {
                LoreSky(c, Rgb(0x2A0E1E), Rgb(0x7A2A1C), 53);
                LoreGround(c, 122, Rgb(0x3A1A22));
                for (int i = 0; i < 4; ++i)
                {
                    // The trail is painted before its jelly, which then covers the trail's lower
                    // end. It comes from the upper left, so the jellies seem to fall to the right.
                    const float x = 50 + i * 52.f, y = 30 + 22 * Hash01(54, i);
                    c.Fill(Capsule{x - 14, y - 22, x, y, 4}, WithAlpha(Ember, 0.5f), 6); // falling trail
                    RedJelly(c, x, y, 11);
                }
                LoreFrame(c, "THEN THE RED ONES", "FELL FROM THE SKY");
            }
            else
            {
                LoreSky(c, NavyDeep, Rgb(0x1F4C78), 55);
                LoreGround(c, 122, Rgb(0x10604F));
                c.Fill(Circle{W * 0.75f, 40, 16}, Rgb(0xE9F3FF));
                JellyHero(c, W * 0.4f, 100, 22, 0, 0.8f);
                LoreFrame(c, "ONLY PLIM WAS LEFT", "TO BRING THEM HOME");
            }
        }

        void LoreClone(Canvas& c, int frame)
        {
            const float W = c.Width();
            if (frame == 0)
            {
                c.Paint(RoundRect{4, 4, W - 4, c.Height() - 4.f, 10},
                        VerticalGradient{4, c.Height() - 4.f, Rgb(0x1A2440), Rgb(0x0A1020)});
                const RoundRect tank{W * 0.5f - 34, 22, W * 0.5f + 34, 132, 14};
                c.Glow(tank, 12, WithAlpha(Danger, 0.4f));
                c.Paint(tank, VerticalGradient{22, 132, Rgb(0x3A5A7A, 200), Rgb(0x1A2A40, 220)});
                RedJelly(c, W * 0.5f, 92, 18, false);
                for (int i = 0; i < 6; ++i)
                    c.Fill(MakeRing(Circle{W * 0.5f - 20 + 40 * Hash01(61, i), 40 + 40 * Hash01(62, i), 3}, 1),
                           WithAlpha(TextWhite, 0.6f));
                // The tank's rim comes after the jelly and the bubbles so that they appear to be
                // behind the glass.
                c.StrokeInside(tank, 3, TextDim);
                LoreFrame(c, "DEEP IN THE LAB A", "COPY WAS GROWN");
            }
            else if (frame == 1)
            {
                LoreSky(c, NavyDeep, Navy, 63);
                LoreGround(c, 122, Rgb(0x22304F));
                JellyHero(c, W * 0.3f, 100, 20, 0, 0.8f);
                RedJelly(c, W * 0.7f, 97, 20, false);
                c.Fill(Capsule{W * 0.5f, 50, W * 0.5f, 125, 1.5f}, WithAlpha(TextDim, 0.7f)); // the mirror line
                LoreFrame(c, "IT LEARNED EVERY", "MOVE PLIM KNOWS");
            }
            else
            {
                LoreSky(c, Rgb(0x2A0E1E), DangerDeep, 64);
                c.Glow(Circle{W * 0.5f, 80, 40}, 30, WithAlpha(Danger, 0.5f));
                RedJelly(c, W * 0.5f, 80, 40, true);
                LoreFrame(c, "BEWARE THE", "ANTI-PLIM!");
            }
        }

        void LoreShip(Canvas& c, int frame)
        {
            const float W = c.Width();
            // The sky is shared by both pictures; adding the frame to the seed gives each its own.
            LoreSky(c, NavyDeep, frame == 0 ? Rgb(0x1F4C78) : Rgb(0x2B2A6E), 71 + frame);
            if (frame == 0)
            {
                LoreGround(c, 120, Rgb(0x10604F));
                const Ellipse hull{W * 0.62f, 92, 50, 20};
                c.Fill(Grow(hull, 3), Ink);
                c.Paint(hull, VerticalGradient{72, 112, Rgb(0xD8E2F2), Rgb(0x6A7A9A)});
                c.Fill(Ellipse{W * 0.62f, 78, 20, 14}, WithAlpha(JellyCyan, 0.8f));
                JellyHero(c, W * 0.22f, 106, 12, 0, 0.8f);
                LoreFrame(c, "THE SHIP WAITS", "BEYOND THE RIDGE");
            }
            else
            {
                c.Fill(Circle{W * 0.78f, 60, 34}, Rgb(0x2E8A5A));
                c.Fill(Circle{W * 0.78f, 60, 34}, Rgb(0x5CE08A, 90), 10);
                const Ellipse hull{W * 0.36f, 88, 30, 12};
                // Painted before the hull, which covers the front end: the trail stops at the
                // hull's left tip, 30 pixels from its centre.
                c.Fill(Capsule{W * 0.36f - 70, 100, W * 0.36f - 30, 90, 5}, WithAlpha(JellyCyan, 0.5f), 8);
                c.Fill(Grow(hull, 2.5f), Ink);
                c.Paint(hull, VerticalGradient{76, 100, Rgb(0xD8E2F2), Rgb(0x6A7A9A)});
                c.Fill(Ellipse{W * 0.36f, 80, 12, 8}, WithAlpha(JellyCyan, 0.8f));
                LoreFrame(c, "FLY HOME,", "LITTLE JELLY!");
            }
        }

        // Order within an entry is path, columns, rows, frames, cell width, cell height, painter.
        // Frame counts must agree with the painters: WaterSplash divides by 15 and Checkpoint by 7
        // to reach their end state, while LoadingHop, ExitPortal and Water divide by the full
        // count to loop.
        std::vector<Sheet> Sheets()
        {
            const std::string t = "Resources/Textures/";
            return {
                {t + "Loading/LoadG.png", 4, 2, 8, 128, 128, LoadingHop},
                {t + "Loading/LoadingDots.png", 4, 1, 4, 64, 64, LoadingDots},
                {t + "Additional/WaterSplashSpriteSheet.png", 4, 4, 16, 128, 128, WaterSplash},
                {t + "Menu/Options/VolumeBarMusic.png", 2, 6, 12, 256, 48,
                 [](Canvas& c, int f) { VolumeBar(c, f, JellyCyan); }},
                {t + "Menu/Options/VolumeBarEffects.png", 2, 6, 12, 256, 48,
                 [](Canvas& c, int f) { VolumeBar(c, f, JellyGreen); }},
                {t + "Menu/Options/VolumeBarMaster.png", 2, 6, 12, 256, 48,
                 [](Canvas& c, int f) { VolumeBar(c, f, Gold); }},
                {t + "World/Checkpoint.png", 4, 2, 8, 128, 128, Checkpoint},
                {t + "World/ExitPortal.png", 4, 2, 8, 128, 128, ExitPortal},
                {t + "World/Water.png", 2, 2, 4, 256, 128, Water},
                {t + "Lore/LoreJellyFolk.png", 3, 1, 3, 256, 192, LoreJellyFolk},
                {t + "Lore/LoreClone.png", 3, 1, 3, 256, 192, LoreClone},
                {t + "Lore/LoreShip.png", 2, 1, 2, 256, 192, LoreShip},
            };
        }

        bool GenerateSpriteSheets(const std::string& root)
        {
            bool ok = true;
            for (const Sheet& s : Sheets())
            {
                Canvas sheet(s.columns * s.cellW, s.rows * s.cellH);
                for (int f = 0; f < s.frames && f < s.columns * s.rows; ++f)
                {
                    // A new canvas per frame matters because most painters do not clear it, and
                    // VolumeBar may return without drawing. Reusing one would leave traces of the
                    // previous frame.
                    Canvas cell(s.cellW, s.cellH);
                    s.draw(cell, f);
                    // The remainder gives the column and the quotient the row: frame 6 of a
                    // four-column sheet with 128 pixel cells lands at (256, 128).
                    sheet.Draw(cell, (f % s.columns) * s.cellW, (f / s.columns) * s.cellH);
                }
                // Save stands before && so that it still runs after an earlier failure. With the
                // operands swapped, one failed sheet would keep the later ones from being written.
                ok = Save(sheet, root, s.path) && ok;
            }
            return ok;
        }

        Registration reg("sprite-sheets", &GenerateSpriteSheets);
    }
}
