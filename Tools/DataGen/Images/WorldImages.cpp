// Level pictures: skies and parallax layers, ground blocks, hazards, props and the
// tutorial's ship. World 1 (tutorial, 1-1, 1-2) is a green night; world 2 (2-1, 2-2)
// is a violet cave lit by embers.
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
        constexpr float Pi = 3.14159265f;

        // Palette shared by the painters below. A plain name and its Deep partner are the two ends
        // of one gradient, so change them as a pair. Block takes them as arguments, which lets one
        // routine paint both worlds.
        constexpr Color Grass = Rgb(0x3FBF6A);
        constexpr Color GrassDeep = Rgb(0x1F7A4E);
        constexpr Color Soil = Rgb(0x2B2740);
        constexpr Color SoilDeep = Rgb(0x17142A);
        constexpr Color CaveRock = Rgb(0x3A2A5E);
        constexpr Color CaveRockDeep = Rgb(0x1C1433);
        constexpr Color Crystal = Rgb(0xB07CFF);

        // A silhouette ridge across the canvas, filled down to the bottom edge.
        void Ridge(Canvas& c, float baseY, float amplitude, float waves, float sharpness, Color fill, unsigned seed)
        {
            const float W = c.Width(), H = c.Height();
            std::vector<Point> pts{{0, H}};
            const int steps = 64;
            for (int i = 0; i <= steps; ++i)
            {
                const float u = i / float(steps);
                // Both ends meet the same height so the layer can repeat side by side.
                float v = 0.55f * std::sin(u * 2 * Pi * waves + seed) + 0.3f * std::sin(u * 2 * Pi * waves * 2.f + seed * 3.f) +
                          0.15f * std::sin(u * 2 * Pi * waves * 5.f + seed);
                // pow of a negative number with a fractional exponent gives NaN, so the power is
                // taken of the magnitude and the sign is put back. An exponent below 1 pushes
                // values away from the base line: 0.5 with sharpness 0.8 becomes about 0.57. With
                // 1 the wave is unchanged.
                v = std::copysign(std::pow(std::fabs(v), sharpness), v);
                pts.push_back({W * u, baseY - amplitude * v});
            }
            pts.push_back({W, H});
            c.FillPolygon(pts, fill);
        }

        void SkyForest(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, Rgb(0x1F5A78), 120, 81);
            // The glow goes down before the disc, so the disc covers its middle and only the halo
            // shows around it. Both use the same circle and must move together.
            c.Glow(Circle{W * 0.72f, H * 0.26f, H * 0.1f}, H * 0.12f, WithAlpha(JellyCyan, 0.3f));
            c.Fill(Circle{W * 0.72f, H * 0.26f, H * 0.1f}, Rgb(0xE9F3FF));
            // The darker spot must stay inside the disc. At 512 x 256 its centre is 15.4 right and
            // 7.7 above the disc's centre, about 17.2 away; with its radius of 7.7 it reaches 24.9
            // of the disc's 25.6. The sideways shift scales with W but the radii with H, so a
            // wider canvas would push it over the edge.
            c.Fill(Circle{W * 0.75f, H * 0.23f, H * 0.03f}, Rgb(0xC9D6EA));
        }

        void SkyCaves(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, Rgb(0x120A24), Rgb(0x5A1F3A), 50, 82);
            // Tints the finished sky, so it has to follow NightSky. The rectangle starts at 70% of
            // the height, which is 179.2 on a 256 high canvas.
            c.Fill(RoundRect{0, H * 0.7f, W, H, 0}, WithAlpha(Ember, 0.25f), H * 0.4f);
        }

        void MountainsFar(Canvas& c)
        {
            const float H = c.Height();
            // The two ridges are painted back to front: the second has a lower base and a darker
            // colour and covers the foot of the first. Both wave counts are whole, as Ridge needs
            // for matching sides.
            Ridge(c, H * 0.55f, H * 0.3f, 2, 0.8f, Rgb(0x223F6E), 2);
            Ridge(c, H * 0.72f, H * 0.18f, 3, 1.f, Rgb(0x1A3358), 5);
        }

        void HillsMid(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Ridge(c, H * 0.7f, H * 0.1f, 2, 1.f, Rgb(0x12403F), 7);
            for (int i = 0; i < 9; ++i) // round tree crowns on the hills
            {
                // Offset, height and radius each use their own first Hash01 argument with i as the
                // second, so they vary independently. Reusing one number would tie, for instance,
                // crown size to position.
                const float x = W * (i + 0.5f) / 9.f + 10 * Hash01(83, i);
                const float y = H * 0.62f - H * 0.06f * Hash01(84, i);
                const float r = H * (0.06f + 0.04f * Hash01(85, i));
                c.Fill(RoundRect{x - r * 0.12f, y, x + r * 0.12f, H * 0.75f, 1}, Rgb(0x0E302F));
                // The crown is centred 0.4 r above the trunk's top and so reaches 0.6 r below it.
                // Painted after the trunk, it hides the trunk's upper end.
                c.Fill(Circle{x, y - r * 0.4f, r}, Rgb(0x154E47));
            }
        }

        void FoliageNear(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Ridge(c, H * 0.8f, H * 0.08f, 4, 1.f, Rgb(0x08211F), 9);
            for (int i = 0; i < 40; ++i) // fern blades
            {
                const float x = W * i / 40.f + 6 * Hash01(86, i);
                // Blades have to clear the ridge to be seen. The ridge peaks no higher than 0.72
                // H, while a blade with a hash of 0 is 0.3 H long and already ends at 0.7 H.
                const float len = H * (0.3f + 0.45f * Hash01(87, i));
                const float lean = (Hash01(88, i) - 0.5f) * 30;
                c.Fill(Capsule{x, H, x + lean, H - len, 2.5f}, Rgb(0x0B2A26));
            }
        }

        void CrystalsFar(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Ridge(c, H * 0.75f, H * 0.12f, 2, 1.f, Rgb(0x2A1A4A), 11);
            for (int i = 0; i < 12; ++i)
            {
                const float x = W * (i + 0.5f) / 12.f, tall = H * (0.25f + 0.35f * Hash01(89, i));
                const float half = 8 + 10 * Hash01(90, i);
                // Five points: two feet, two shoulders at 80% of the height and the tip. On a 256
                // high canvas a hash of 0 gives a height of 64, so the feet are at 204.8, the
                // shoulders at 153.6 and the tip at 140.8.
                const PolygonShape spire{{{x - half, H * 0.8f}, {x - half * 0.6f, H * 0.8f - tall * 0.8f},
                                          {x, H * 0.8f - tall}, {x + half * 0.6f, H * 0.8f - tall * 0.8f},
                                          {x + half, H * 0.8f}}};
                // The gradient starts at this spire's own tip, so short and tall spires both run
                // through the full colour range. Its lower colour equals the ridge colour above,
                // which lets the feet melt into the ridge; change the two together.
                c.Paint(spire, VerticalGradient{H * 0.8f - tall, H * 0.8f, Rgb(0x6A4AAA), Rgb(0x2A1A4A)});
            }
        }

        void RocksMid(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Ridge(c, H * 0.78f, H * 0.1f, 3, 1.f, Rgb(0x1E1236), 13);
            for (int i = 0; i < 7; ++i) // stalagmites with ember-lit edges
            {
                const float x = W * (i + 0.5f) / 7.f + 12 * Hash01(91, i), tall = H * (0.2f + 0.3f * Hash01(92, i));
                const float half = 12 + 8 * Hash01(93, i);
                // Two unequal top points give a blunt, slanted tip instead of a symmetric spike.
                const PolygonShape rock{{{x - half, H * 0.85f}, {x - half * 0.2f, H * 0.85f - tall}, {x + half * 0.3f, H * 0.85f - tall * 0.9f},
                                         {x + half, H * 0.85f}}};
                c.Fill(rock, Rgb(0x24163F));
                // The ring is built from the same polygon and painted after the body, otherwise
                // the body would cover its inner part.
                c.Fill(MakeRing(rock, 2), WithAlpha(Ember, 0.35f));
            }
        }

        // A ground piece: soil body with pebbles, a lighter cap on top, ink outline.
        void Block(Canvas& c, Color cap, Color capDeep, Color body, Color bodyDeep, float capRatio, unsigned seed,
                   bool crystals)
        {
            const float W = c.Width(), H = c.Height();
            // This rounded shape is the mask for all that follows. Each later fill is intersected
            // with it, since a plain fill would spill into the corners outside the block. The
            // radius follows the shorter side, so thin platforms keep modest corners.
            const RoundRect shape{1, 1, W - 1, H - 1, std::min(W, H) * 0.12f};
            c.Paint(shape, VerticalGradient{0, H, body, bodyDeep});
            // One pebble per 900 square pixels, rounded down: 256 x 64 gives 18 and 256 x 48 gives
            // 13.
            const int pebbles = static_cast<int>(W * H / 900);
            for (int i = 0; i < pebbles; ++i)
            {
                // Pebble centres are placed between the cap's lower edge and the bottom. A pebble
                // near the top may still reach into the cap area, which is why the cap is painted
                // afterwards. The draws use seed, seed + 1 and seed + 2.
                const float px = W * Hash01(seed, i), py = H * (capRatio + (1 - capRatio) * Hash01(seed + 1, i));
                const float r = 2 + 4 * Hash01(seed + 2, i);
                c.Fill(Intersect(Ellipse{px, py, r * 1.4f, r}, shape), WithAlpha(Lighter(body, 0.25f), 0.8f));
            }
            const float capH = H * capRatio;
            c.Paint(Intersect(RoundRect{0, 0, W, capH, 0}, shape), VerticalGradient{0, capH, cap, capDeep});
            // The cap hangs over the soil in little scallops.
            for (float x = 6; x < W; x += 14)
                c.Fill(Intersect(Circle{x, capH, 6}, shape), capDeep);
            if (crystals)
                for (float x = W * 0.2f; x < W; x += W * 0.35f)
                {
                    const PolygonShape shard{{{x - 5, capH + 10}, {x, capH - 6}, {x + 5, capH + 10}}};
                    c.Fill(Intersect(shard, shape), Crystal);
                }
            c.Fill(Intersect(RoundRect{0, 2, W, 6, 0}, shape), WithAlpha(TextWhite, 0.25f));
            // Comes last so that the outline lies over the ends of the cap, the highlight and any
            // pebbles cut off at the edge.
            c.StrokeInside(shape, 3, Ink);
        }

        void Spikes(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            c.Fill(RoundRect{0, H * 0.75f, W, H, 3}, Ink);
            const int n = 4;
            for (int i = 0; i < n; ++i)
            {
                const float x0 = W * i / n, x1 = W * (i + 1) / n;
                // The inset of 2 on each side matches the Grow of 2 below. At W = 128 the first
                // spike spans 2 to 30 and its ink ends at 32, where the ink of the next one
                // begins. With a smaller inset, the ink of each later spike would eat into the one
                // before.
                const PolygonShape spike{{{x0 + 2, H * 0.8f}, {(x0 + x1) * 0.5f, H * 0.08f}, {x1 - 2, H * 0.8f}}};
                c.Fill(Grow(spike, 2), Ink);
                c.Paint(spike, VerticalGradient{H * 0.08f, H * 0.8f, Gold, Danger});
            }
        }

        void Tree(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const PolygonShape trunk{{{W * 0.44f, H}, {W * 0.47f, H * 0.45f}, {W * 0.53f, H * 0.45f}, {W * 0.56f, H}}};
            c.Fill(Grow(trunk, 3), Ink);
            c.Paint(trunk, HorizontalGradient{W * 0.44f, W * 0.56f, Rgb(0x5A3E5E), Rgb(0x2E1F3A)});
            const Circle crowns[] = {{W * 0.5f, H * 0.32f, W * 0.24f}, {W * 0.32f, H * 0.42f, W * 0.17f},
                                     {W * 0.68f, H * 0.42f, W * 0.17f}};
            // Ink for all crowns goes down before any crown is filled. In a single loop the
            // outline of a later crown would cut across the earlier ones; this way only the outer
            // contour of the group stays dark.
            for (const Circle& k : crowns)
                c.Fill(Grow(k, 3), Ink);
            for (const Circle& k : crowns)
                c.Paint(k, RadialGradient{k.cx - k.r * 0.3f, k.cy - k.r * 0.4f, k.r * 1.4f, Rgb(0x6FE3A0), GrassDeep});
            for (int i = 0; i < 6; ++i) // glowing berries
                c.Fill(Circle{W * (0.3f + 0.4f * Hash01(94, i)), H * (0.25f + 0.25f * Hash01(95, i)), 3.5f}, JellyCyan);
        }

        void Bush(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const Circle puffs[] = {{W * 0.3f, H * 0.62f, H * 0.34f}, {W * 0.55f, H * 0.5f, H * 0.42f},
                                    {W * 0.76f, H * 0.64f, H * 0.3f}};
            // Same two passes as in Tree, so the overlapping puffs read as one mass with a single
            // outline.
            for (const Circle& k : puffs)
                c.Fill(Grow(k, 2.5f), Ink);
            for (const Circle& k : puffs)
                c.Paint(Intersect(k, RoundRect{0, 0, W, H - 2, 0}),
                        RadialGradient{k.cx - k.r * 0.3f, k.cy - k.r * 0.4f, k.r * 1.4f, Grass, GrassDeep});
        }

        void Rock(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            // The outline needs room on the canvas: at 128 x 96 the lowest points are at 92.2, and
            // with 3 pixels of ink they reach 95.2, just inside. Keep that margin when moving
            // points or thickening the ink.
            const PolygonShape rock{{{W * 0.08f, H * 0.96f}, {W * 0.16f, H * 0.45f}, {W * 0.4f, H * 0.14f},
                                     {W * 0.72f, H * 0.2f}, {W * 0.9f, H * 0.55f}, {W * 0.94f, H * 0.96f}}};
            c.Fill(Grow(rock, 3), Ink);
            c.Paint(rock, VerticalGradient{H * 0.14f, H, Rgb(0x6A7AA0), Rgb(0x2A3456)});
            c.Fill(Capsule{W * 0.35f, H * 0.3f, W * 0.55f, H * 0.26f, 3}, WithAlpha(TextWhite, 0.35f));
            c.Fill(Ellipse{W * 0.7f, H * 0.8f, W * 0.12f, H * 0.08f}, WithAlpha(Grass, 0.8f));
        }

        void CrystalProp(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            // xs and tall are read in parallel, one entry per shard, and the loop's 3 must match
            // their length. The order is also the paint order: the tall middle shard comes first
            // and the two short ones overlap it from the front.
            const float xs[] = {0.5f, 0.3f, 0.72f};
            const float tall[] = {0.92f, 0.6f, 0.5f};
            for (int i = 0; i < 3; ++i)
            {
                const float x = W * xs[i], top = H * (1 - tall[i]), half = W * 0.13f;
                // The shoulders sit half below the tip and half to each side, so the point has 45
                // degree slopes whatever the shard's height.
                const PolygonShape shard{{{x - half, H - 2}, {x - half, top + half}, {x, top}, {x + half, top + half},
                                          {x + half, H - 2}}};
                c.Glow(shard, 10, WithAlpha(Crystal, 0.4f));
                c.Fill(Grow(shard, 2.5f), Ink);
                c.Paint(shard, HorizontalGradient{x - half, x + half, Lighter(Crystal, 0.4f), Rgb(0x5A3AA0)});
                c.Fill(Capsule{x - half * 0.4f, top + half * 1.2f, x - half * 0.4f, H * 0.9f, 1.5f}, WithAlpha(TextWhite, 0.5f));
            }
        }

        void Sign(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const RoundRect post{W * 0.45f, H * 0.4f, W * 0.55f, H - 2, 2};
            c.Fill(Grow(post, 2.5f), Ink);
            c.Fill(post, Rgb(0x5A3E5E));
            // The board is an arrow pointing right: its tip at 0.34 H lies midway between the
            // edges at 0.18 H and 0.5 H. It is painted after the post and hides the post's top,
            // which starts at 0.4 H.
            const PolygonShape board{{{W * 0.1f, H * 0.18f}, {W * 0.74f, H * 0.18f}, {W * 0.92f, H * 0.34f},
                                      {W * 0.74f, H * 0.5f}, {W * 0.1f, H * 0.5f}}};
            c.Fill(Grow(board, 3), Ink);
            c.Paint(board, VerticalGradient{H * 0.18f, H * 0.5f, Rgb(0x8A6A7E), Rgb(0x5A3E5E)});
            c.Label("GO", W * 0.45f, H * 0.34f, 3, TextWhite, Ink, 1.5f, 0);
        }

        void Mushroom(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const RoundRect stem{W * 0.4f, H * 0.45f, W * 0.6f, H - 2, 8};
            c.Fill(Grow(stem, 2.5f), Ink);
            c.Paint(stem, HorizontalGradient{stem.x0, stem.x1, Rgb(0xF2E6D8), Rgb(0xB8A89A)});
            const Ellipse cap{W * 0.5f, H * 0.42f, W * 0.42f, H * 0.26f};
            // Cutting the ellipse at half height gives the cap its flat underside. The ellipse
            // starts at 0.16 H, so the gradient below spans just the part that remains. The stem
            // begins at 0.45 H and is covered by the cap there.
            const auto capShape = Intersect(cap, RoundRect{0, 0, W, H * 0.5f, 0});
            c.Fill(Grow(capShape, 2.5f), Ink);
            c.Paint(capShape, VerticalGradient{H * 0.16f, H * 0.5f, Lighter(Ember, 0.2f), Danger});
            // The spots are not clipped to the cap, so their positions must stay inside it. They
            // step right by 0.15 W and alternate between 0.3 H and 0.36 H.
            for (int i = 0; i < 4; ++i)
                c.Fill(Circle{W * (0.28f + 0.15f * i), H * (0.3f + 0.06f * (i % 2)), W * 0.045f}, Rgb(0xFFF2E0));
        }

        void Ship(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const Ellipse hull{W * 0.5f, H * 0.58f, W * 0.46f, H * 0.26f};
            const Ellipse dome{W * 0.5f, H * 0.38f, W * 0.2f, H * 0.2f};
            // The dome is cut at 0.5 H, and the hull painted afterwards hides that cut, since its
            // upper edge lies near 0.35 H or higher across the dome's width. The ink fills the
            // whole dome, so it darkens the slightly transparent glass as well as outlining it.
            c.Fill(Grow(Intersect(dome, RoundRect{0, 0, W, H * 0.5f, 0}), 4), Ink);
            c.Paint(Intersect(dome, RoundRect{0, 0, W, H * 0.5f, 0}),
                    RadialGradient{W * 0.45f, H * 0.3f, W * 0.22f, Rgb(0xBFF6FF, 230), Rgb(0x2A7A9A, 230)});
            c.Fill(Grow(hull, 4), Ink);
            c.Paint(hull, VerticalGradient{H * 0.32f, H * 0.84f, Rgb(0xE4ECF8), Rgb(0x5A6A8E)});
            c.Fill(MakeRing(Ellipse{W * 0.5f, H * 0.6f, W * 0.38f, H * 0.12f}, 3), WithAlpha(NavyEdge, 0.8f));
            for (int i = 0; i < 7; ++i) // running lights
            {
                const float x = W * (0.2f + 0.1f * i);
                // Even lights are gold and odd ones green, four against three. The glow and the
                // disc repeat the same test and have to agree.
                c.Glow(Circle{x, H * 0.7f, 5}, 8, WithAlpha(i % 2 ? JellyGreen : Gold, 0.6f));
                c.Fill(Circle{x, H * 0.7f, 5}, i % 2 ? JellyGreen : Gold);
            }
            // Legs.
            for (float x : {0.25f, 0.75f})
            {
                // The foot moves 0.06 W away from the middle, so the legs splay: 0.25 goes to 0.19
                // and 0.75 to 0.81. The hull's lower edge at these places is about 0.798 H, so a
                // leg starting at 0.8 H just meets it; moving the hull means moving the legs.
                const Capsule leg{W * x, H * 0.8f, W * (x + (x < 0.5f ? -0.06f : 0.06f)), H * 0.96f, 4};
                c.Fill(Grow(leg, 3), Ink);
                c.Fill(leg, Rgb(0x8A9ABE));
            }
        }

        void ShipDoor(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const RoundRect door{2, 2, W - 2, H - 2, W * 0.3f};
            c.Paint(door, VerticalGradient{0, H, Rgb(0xB8C6E0), Rgb(0x5A6A8E)});
            c.Fill(RoundRect{W * 0.2f, H * 0.12f, W * 0.8f, H * 0.4f, W * 0.2f}, WithAlpha(JellyCyan, 0.8f));
            c.Fill(Capsule{W * 0.5f, H * 0.5f, W * 0.5f, H * 0.9f, 1.5f}, WithAlpha(Ink, 0.6f));
            c.Fill(Circle{W * 0.75f, H * 0.66f, 3.5f}, JellyGreen);
            c.StrokeInside(door, 3, Ink);
        }

        void ShipBack(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const RoundRect cabin{4, 4, W - 4, H - 4, W * 0.2f};
            c.Paint(cabin, VerticalGradient{0, H, Rgb(0x2A3A5E), Rgb(0x121A30)});
            c.Fill(RoundRect{W * 0.2f, H * 0.16f, W * 0.8f, H * 0.42f, 16}, Rgb(0x0A1230));
            // The sky is inset by 0.02 of the canvas on each side of the dark panel painted before
            // it, which leaves a rim of about 5 pixels at 256 as the window frame.
            NightSky(c, W * 0.22f, H * 0.18f, W * 0.78f, H * 0.4f, NavyDeep, Rgb(0x1F5A78), 12, 96);
            for (float x : {0.3f, 0.7f}) // two seats
            {
                const RoundRect seat{W * (x - 0.1f), H * 0.55f, W * (x + 0.1f), H * 0.82f, 10};
                c.Fill(Grow(seat, 2.5f), Ink);
                c.Paint(seat, VerticalGradient{seat.y0, seat.y1, JellyDeep, Rgb(0x0E4A40)});
            }
            for (int i = 0; i < 5; ++i)
                c.Fill(Circle{W * (0.3f + 0.1f * i), H * 0.9f, 3}, i % 2 ? Gold : Danger);
            c.StrokeInside(cabin, 4, Ink);
        }

        void ShipFront(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            // The hull's near wall, open at the top: the hero is seen through the glass.
            const RoundRect wall{4, H * 0.5f, W - 4, H - 4, W * 0.15f};
            // Glass and frame both run on below the wall's top at 0.5 H, to 0.55 H and 0.6 H. The
            // opaque wall is painted later and hides their lower edges, so no gap or stray line
            // shows at the joint.
            c.Fill(RoundRect{4, 4, W - 4, H * 0.55f, W * 0.2f}, Rgb(0xBFF6FF, 70));
            c.StrokeInside(RoundRect{4, 4, W - 4, H * 0.6f, W * 0.2f}, 5, Rgb(0xD8E2F2));
            c.Fill(Grow(wall, 3), Ink);
            c.Paint(wall, VerticalGradient{wall.y0, wall.y1, Rgb(0xE4ECF8), Rgb(0x5A6A8E)});
            c.Fill(Capsule{W * 0.12f, H * 0.62f, W * 0.88f, H * 0.62f, 3}, WithAlpha(NavyEdge, 0.8f));
            c.Fill(Capsule{W * 0.15f, H * 0.1f, W * 0.3f, H * 0.08f, 3}, WithAlpha(TextWhite, 0.6f));
        }

        void Planet(Canvas& c)
        {
            // Every measure comes from the width, so the canvas has to be square, as its job is.
            const float S = c.Width(), m = S * 0.5f;
            const Circle body{m, m, S * 0.36f};
            c.Glow(body, S * 0.1f, WithAlpha(JellyCyan, 0.45f));
            c.Paint(body, RadialGradient{m - S * 0.12f, m - S * 0.14f, S * 0.5f, Rgb(0x7FF0B0), Rgb(0x0E4A40)});
            for (int i = 0; i < 5; ++i) // continents
                c.Fill(Intersect(Ellipse{m + S * (Hash01(97, i) - 0.5f) * 0.5f, m + S * (Hash01(98, i) - 0.5f) * 0.5f,
                                         S * 0.09f, S * 0.05f},
                                 body),
                       WithAlpha(GrassDeep, 0.8f));
            const Ellipse ring{m, m + S * 0.03f, S * 0.48f, S * 0.1f};
            // Only the half of the ring below its own centre line is kept, so it passes in front
            // of the planet. It reaches 0.48 S to each side, 122.9 of the 128 available pixels.
            c.Fill(Intersect(MakeRing(ring, S * 0.025f), RoundRect{0, m + S * 0.03f, S, S, 0}), WithAlpha(Gold, 0.85f));
        }

        void LoreStone(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 4, 4, W - 4, H - 4, NavyDeep, Navy, 60, 99);
            const RoundRect stone{W * 0.36f, H * 0.16f, W * 0.64f, H * 0.72f, 18};
            c.Fill(Grow(stone, 3), Ink);
            c.Paint(stone, VerticalGradient{stone.y0, stone.y1, Rgb(0x6A7AA0), Rgb(0x2A3456)});
            JellyHero(c, W * 0.5f, H * 0.36f, 14, 0, 0);
            c.Fill(MakeRing(Circle{W * 0.5f, H * 0.38f, 24}, 2), WithAlpha(JellyCyan, 0.7f));
            // The band and both labels are placed in pixels from the bottom, while the stone
            // scales with H. At 192 the inked stone ends at 141.2 and the band starts at 142, so a
            // different height needs a new check for overlap.
            const RoundRect band{8, H - 50, W - 8, H - 8, 8};
            c.Fill(band, WithAlpha(NavyDeep, 0.9f));
            c.Label("THE STARS REMEMBER", W * 0.5f, H - 38, 2, TextWhite, Ink, 1, 0);
            c.Label("EVERY JELLY", W * 0.5f, H - 20, 2, TextWhite, Ink, 1, 0);
            const RoundRect frame{2, 2, W - 2, H - 2, 12};
            // The frame starts at 2 and the sky at 4, so a stroke of 4 painted last covers the
            // sky's straight edges.
            c.StrokeInside(frame, 4, Gold);
        }

        // Each entry ties an output path to a canvas size and a painter. The painters work in
        // shares of that size but also use fixed pixel widths for ink and small details, so
        // changing a size alters proportions too. Block needs more arguments than a job passes, so
        // lambdas supply the colours, cap ratio and seed.
        std::vector<ImageJob> Jobs()
        {
            const std::string bg = "Resources/Textures/Backgrounds/";
            const std::string w = "Resources/Textures/World/";
            const std::string ship = "Resources/Textures/Tutorial/";
            return {
                {bg + "SkyForest.png", 512, 256, SkyForest},
                {bg + "SkyCaves.png", 512, 256, SkyCaves},
                {bg + "MountainsFar.png", 512, 256, MountainsFar},
                {bg + "HillsMid.png", 512, 256, HillsMid},
                {bg + "FoliageNear.png", 512, 128, FoliageNear},
                {bg + "CrystalsFar.png", 512, 256, CrystalsFar},
                {bg + "RocksMid.png", 512, 256, RocksMid},
                {w + "Ground.png", 256, 64, [](Canvas& c) { Block(c, Grass, GrassDeep, Soil, SoilDeep, 0.3f, 100, false); }},
                {w + "GroundBlock.png", 128, 128,
                 [](Canvas& c) { Block(c, Grass, GrassDeep, Soil, SoilDeep, 0.16f, 101, false); }},
                {w + "Wall.png", 64, 256, [](Canvas& c) { Block(c, Grass, GrassDeep, Soil, SoilDeep, 0.06f, 102, false); }},
                {w + "Platform.png", 256, 48, [](Canvas& c) { Block(c, Grass, GrassDeep, Soil, SoilDeep, 0.42f, 103, false); }},
                {w + "Ground2.png", 256, 64,
                 [](Canvas& c) { Block(c, CaveRock, CaveRockDeep, CaveRockDeep, Rgb(0x0E0A1C), 0.3f, 104, true); }},
                {w + "GroundBlock2.png", 128, 128,
                 [](Canvas& c) { Block(c, CaveRock, CaveRockDeep, CaveRockDeep, Rgb(0x0E0A1C), 0.16f, 105, true); }},
                {w + "Wall2.png", 64, 256,
                 [](Canvas& c) { Block(c, CaveRock, CaveRockDeep, CaveRockDeep, Rgb(0x0E0A1C), 0.06f, 106, false); }},
                {w + "Platform2.png", 256, 48,
                 [](Canvas& c) { Block(c, CaveRock, CaveRockDeep, CaveRockDeep, Rgb(0x0E0A1C), 0.42f, 107, true); }},
                {w + "Spikes.png", 128, 64, Spikes},
                {w + "Props/Tree.png", 256, 256, Tree},
                {w + "Props/Bush.png", 128, 64, Bush},
                {w + "Props/Rock.png", 128, 96, Rock},
                {w + "Props/Crystal.png", 96, 128, CrystalProp},
                {w + "Props/Sign.png", 128, 128, Sign},
                {w + "Props/Mushroom.png", 128, 128, Mushroom},
                {ship + "Ship.png", 512, 256, Ship},
                {ship + "ShipDoor.png", 64, 128, ShipDoor},
                {ship + "ShipBack.png", 256, 256, ShipBack},
                {ship + "ShipFront.png", 256, 256, ShipFront},
                {ship + "Planet.png", 256, 256, Planet},
                {"Resources/Textures/Lore/LoreStone.png", 256, 192, LoreStone},
            };
        }

        // Builds the job list anew on each call and hands back the result of RunJobs unchanged.
        bool GenerateWorldImages(const std::string& root) { return RunJobs(root, Jobs()); }

        // Constructing this object during static initialisation is what hands the generator over
        // under its name; nothing else here calls GenerateWorldImages. Nothing outside can refer
        // to it either, so a linker may drop this object file if it is ever put into a static
        // library.
        Registration reg("world-images", &GenerateWorldImages);
    }
}
