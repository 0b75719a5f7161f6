// Menu and interface pictures: the pause menu's buttons, icons and labels, the front-end
// screens, the pointer and the aim sight.
#include "Generator.h"
#include "Images/Style.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace DataGen::Images
{
    using namespace Style;

    namespace
    {
        constexpr float Pi = 3.14159265f;

        // Buttons are drawn about 2.5 times wider than tall, the shape the menus give them.
        constexpr int ButtonW = 320, ButtonH = 128;
        // Icons are square because their painters take every measure from the width alone.
        constexpr int IconSize = 128;

        // Joins the magnet and the cone into one shape before painting, so the glow, outline and
        // gradient run round the whole speaker and no dark seam shows where the parts meet.
        void Speaker(Canvas& c, bool lit)
        {
            const float S = c.Width();
            // Drawn against the right edge: the icon beside it carries the waves or the cross.
            const RoundRect magnet{S * 0.34f, S * 0.38f, S * 0.56f, S * 0.62f, S * 0.04f};
            // The cone begins at 0.52 S, where the magnet's right-hand corner rounding starts
            // (0.56 S less a radius of 0.04 S). The overlap hides those corners and leaves no
            // notch in the outline.
            const PolygonShape cone{{{S * 0.52f, S * 0.38f}, {S * 0.86f, S * 0.16f}, {S * 0.86f, S * 0.84f},
                                     {S * 0.52f, S * 0.62f}}};
            const auto shape = Union(magnet, cone);
            if (lit)
                c.Glow(shape, S * 0.16f, WithAlpha(JellyCyan, 0.9f));
            else
                c.Shadow(shape, 0, S * 0.03f, S * 0.05f, Color{0, 0, 0, 140});
            // The grown shape goes down first; the gradient then covers its middle and leaves a
            // dark border 0.045 S wide.
            c.Fill(Grow(shape, S * 0.045f), Ink);
            c.Paint(shape, VerticalGradient{S * 0.16f, S * 0.84f, lit ? TextWhite : TextWhite,
                                            lit ? JellyCyan : TextDim});
        }

        // Paints three arcs about a shared centre a little outside the left edge, so they seem to
        // spread from the speaker shown beside this icon. At S = 128 the centre is x = -5.12 and
        // the radii are 28.16, 51.2 and 74.24.
        void Waves(Canvas& c, bool lit)
        {
            const float S = c.Width();
            const Color fill = lit ? JellyPale : TextWhite;
            for (float r : {0.22f, 0.4f, 0.58f})
            {
                // The two angles are radians, about 41 degrees to either side of the horizontal,
                // which makes each wave symmetrical about the middle of the icon.
                const Arc arc{-S * 0.04f, S * 0.5f, S * r, -0.72f, 0.72f, S * 0.085f};
                if (lit)
                    c.Glow(arc, S * 0.12f, WithAlpha(JellyCyan, 0.8f));
                // Outline before fill for each wave in turn; the radii are 0.18 S apart, wide
                // enough for the outlines not to cover the neighbouring wave.
                c.Fill(Grow(arc, S * 0.035f), Ink);
                c.Fill(arc, fill);
            }
        }

        // The cross spans 0.2 S to 0.6 S across and so sits left of the middle, closer to the
        // speaker drawn against the right edge of its own icon.
        void MutedCross(Canvas& c, bool lit)
        {
            const float S = c.Width();
            const Capsule a{S * 0.2f, S * 0.3f, S * 0.6f, S * 0.7f, S * 0.06f};
            const Capsule b{S * 0.2f, S * 0.7f, S * 0.6f, S * 0.3f, S * 0.06f};
            // With the bars outlined one by one, the second dark border would cut across the first
            // bar; the union gives a single border round both.
            const auto cross = Union(a, b);
            if (lit)
                c.Glow(cross, S * 0.14f, WithAlpha(Ember, 0.9f));
            c.Fill(Grow(cross, S * 0.035f), Ink);
            c.Fill(cross, lit ? Lighter(Danger, 0.35f) : Danger);
        }

        // Draws either sign on the shared icon plate. The horizontal bar serves both, and the stem
        // has the same length and thickness turned upright, so plus and minus match when placed
        // side by side.
        void PlusMinus(Canvas& c, bool plus, bool lit)
        {
            const float S = c.Width();
            IconPlate(c, lit);
            const Capsule bar{S * 0.32f, S * 0.5f, S * 0.68f, S * 0.5f, S * 0.065f};
            const Capsule stem{S * 0.5f, S * 0.32f, S * 0.5f, S * 0.68f, S * 0.065f};
            const Color fill = lit ? JellyPale : TextWhite;
            if (plus)
            {
                // Outline and fill both use the union, because a separately outlined stem would
                // leave dark lines across the bar.
                c.Fill(Grow(Union(bar, stem), S * 0.03f), Ink);
                c.Fill(Union(bar, stem), fill);
            }
            else
            {
                c.Fill(Grow(bar, S * 0.03f), Ink);
                c.Fill(bar, fill);
            }
        }

        void CheckBox(Canvas& c, bool ticked)
        {
            const float S = c.Width();
            // The plate is unlit even when ticked: the selected look comes from CheckBoxHighlight
            // laid on top, and the tick alone shows the state.
            IconPlate(c, false);
            if (!ticked)
                return;
            // Both strokes share the point (0.44 S, 0.68 S), so their round ends merge into a
            // smooth elbow. Move that point in both capsules or the tick breaks apart.
            const auto tick = Union(Capsule{S * 0.28f, S * 0.52f, S * 0.44f, S * 0.68f, S * 0.07f},
                                    Capsule{S * 0.44f, S * 0.68f, S * 0.74f, S * 0.3f, S * 0.07f});
            c.Fill(Grow(tick, S * 0.035f), Ink);
            c.Paint(tick, VerticalGradient{S * 0.3f, S * 0.7f, JellyPale, JellyGreen});
        }

        // The glow laid over a check box while it is selected; the box shows through.
        void CheckBoxHighlight(Canvas& c)
        {
            const float S = c.Width();
            // The same rectangle and corner radius as the plate in IconPlate. The two must stay
            // equal for the glow to follow the edge of the box below it.
            const RoundRect plate{S * 0.1f, S * 0.1f, S * 0.9f, S * 0.9f, S * 0.2f};
            c.Glow(MakeRing(plate, S * 0.03f), S * 0.12f, WithAlpha(JellyCyan, 0.8f));
            c.Fill(plate, WithAlpha(JellyCyan, 0.15f));
            c.StrokeInside(plate, S * 0.06f, Lighter(JellyCyan, 0.4f));
        }

        // The frame that marks the chosen resolution: jelly-green corners, open middle.
        void SelectedMarker(Canvas& c)
        {
            // The margin and the plate below repeat those of Button, so the frame lands on the rim
            // of the button it marks.
            const float W = c.Width(), H = c.Height(), m = H * 0.08f;
            const RoundRect plate{m, m, W - m, H - m * 1.4f, H * 0.22f};
            c.Glow(MakeRing(plate, H * 0.03f), H * 0.1f, WithAlpha(JellyGreen, 0.6f));
            c.StrokeInside(plate, H * 0.045f, JellyGreen);
            const float len = H * 0.3f, t = H * 0.05f;
            // The values 0 and 1 act as left or right and top or bottom flags, so the body runs
            // once for each of the four corners.
            for (float sx : {0.f, 1.f})
                for (float sy : {0.f, 1.f})
                {
                    // Corners are inset by 1.5 t to keep the thick strokes within the frame. At H
                    // = 128, t is 6.4, the inset 9.6 and each arm 38.4 long.
                    const float x = sx ? plate.x1 - t * 1.5f : plate.x0 + t * 1.5f;
                    const float y = sy ? plate.y1 - t * 1.5f : plate.y0 + t * 1.5f;
                    // The sign flips on the right and at the bottom so that both arms point inward
                    // along the frame.
                    const float dx = sx ? -len : len, dy = sy ? -len : len;
                    c.Fill(Capsule{x, y, x + dx, y, t}, JellyPale);
                    c.Fill(Capsule{x, y, x, y + dy, t}, JellyPale);
                }
        }

        // Paints only the frame, the question and a thin rule at 0.34 H; the area below the rule
        // stays empty. At a height of 260 the question sits at y = 52 and the rule at 88.4.
        void ConfirmPanel(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            Panel(c, 6, 6, W - 6, H - 8, Ember);
            // The text measured here has to be the text drawn on the next line, or the fit no
            // longer holds.
            const float scale = Canvas::FitScale("ARE YOU SURE?", W * 0.82f, H * 0.13f);
            c.Label("ARE YOU SURE?", W * 0.5f, H * 0.2f, scale, TextWhite, Ink, scale * 0.5f, scale * 0.4f);
            c.Fill(Capsule{W * 0.2f, H * 0.34f, W * 0.8f, H * 0.34f, 1.5f}, WithAlpha(Ember, 0.6f));
        }

        void Cursor(Canvas& c)
        {
            // The tip sits on the image centre, where the menus put the pointer.
            const float S = c.Width() / 64.f;
            // The first point is the tip and must stay at (32, 32). The other points lie below it,
            // level with its left edge or to the right, so the arrow fills the lower right quarter
            // of the image.
            const PolygonShape arrow{{{32 * S, 32 * S},
                                      {32 * S, 58 * S},
                                      {38.5f * S, 52 * S},
                                      {43 * S, 61 * S},
                                      {48 * S, 58.5f * S},
                                      {43.5f * S, 49.5f * S},
                                      {52 * S, 49.5f * S}}};
            c.Shadow(arrow, 1.5f * S, 2 * S, 3 * S, Color{0, 0, 0, 150});
            c.Fill(Grow(arrow, 2.2f * S), Ink);
            c.Paint(arrow, VerticalGradient{32 * S, 60 * S, TextWhite, JellyPale});
            // Painted last so that the exact pointing spot stays visible on top of the arrow and
            // its outline.
            c.Fill(Circle{32 * S, 32 * S, 1.6f * S}, JellyGreen);
        }

        // Builds the sight around the exact image centre: a ring, four ticks crossing it and a
        // dot. Each part except the dot gets a slightly larger dark copy beneath it, which keeps
        // it readable on bright scenery.
        void AimSight(Canvas& c)
        {
            const float S = c.Width(), m = S * 0.5f;
            const Circle ring{m, m, S * 0.33f};
            c.Fill(Grow(MakeRing(ring, S * 0.05f), S * 0.02f), WithAlpha(Ink, 0.8f));
            c.Fill(MakeRing(ring, S * 0.05f), JellyCyan);
            for (int i = 0; i < 4; ++i)
            {
                // Quarter turns give the directions right, down, left and up, as y grows downward.
                // For S = 128 the second tick runs from y = 92.16 to 121.6 and crosses the ring,
                // whose radius is 42.24.
                const float a = i * Pi * 0.5f, ca = std::cos(a), sa = std::sin(a);
                const Capsule tick{m + ca * S * 0.22f, m + sa * S * 0.22f, m + ca * S * 0.45f, m + sa * S * 0.45f,
                                   S * 0.022f};
                c.Fill(Grow(tick, S * 0.018f), WithAlpha(Ink, 0.8f));
                c.Fill(tick, JellyPale);
            }
            c.Fill(Circle{m, m, S * 0.04f}, Ember);
        }

        // Draws a gold heading with a cyan rule below it. The text may take up to 90% of the width
        // and 55% of the height, which leaves the lower part of the canvas for the rule at 0.84 H.
        void TitleText(Canvas& c, const std::string& text)
        {
            const float W = c.Width(), H = c.Height();
            const float scale = Canvas::FitScale(text, W * 0.9f, H * 0.55f);
            c.Label(text, W * 0.5f, H * 0.42f, scale, Gold, Ink, scale * 0.5f, scale * 0.4f);
            // Measured at the scale just chosen, so the rule is as long as the word itself: a
            // short title gets a short rule.
            const float half = Canvas::TextWidth(text, scale) * 0.5f;
            c.Fill(Capsule{W * 0.5f - half, H * 0.84f, W * 0.5f + half, H * 0.84f, H * 0.035f}, JellyCyan);
        }

        // The big jelly-lettered game title.
        void PlimTitle(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            const std::string title = "PLIM";
            const float scale = Canvas::FitScale(title, W * 0.85f, H * 0.72f);
            // Letters are 7 units of scale tall, hence the 7 * scale here and below. Of the spare
            // height 45% goes above them and 55% below, leaving a little more room for the drips.
            const float x = (W - Canvas::TextWidth(title, scale)) * 0.5f, y = (H - 7 * scale) * 0.45f;
            const TextShape letters(title, x, y, scale);
            // The order matters: glow, dark border, coloured letters, then drips over the feet and
            // the shine last. Painting the border later would hide the letters.
            c.Glow(letters, scale * 1.6f, WithAlpha(JellyCyan, 0.55f));
            c.Fill(Grow(letters, scale * 0.45f), Ink);
            c.Paint(letters, VerticalGradient{y, y + 7 * scale, JellyPale, JellyDeep});
            // Drips hanging from the letters' feet.
            for (int i = 0; i < 6; ++i)
            {
                // Drips are spaced by 4.1 units from half a unit in, so the sixth hangs 21 units
                // from the left end. Another title or number of drips needs new spacing to stay
                // under its letters.
                const float dx = x + (0.5f + i * 4.1f) * scale;
                // Lengths lie between 0.5 and 1.4 units, and the fixed seed gives the same drips
                // on each run.
                const float len = scale * (0.5f + Hash01(7, i) * 0.9f);
                // The drip starts 0.2 units above the feet to overlap the letter. Its colour
                // equals the lower end of the letters' gradient, so the two seem to flow together.
                const Capsule drip{dx, y + 7 * scale - scale * 0.2f, dx, y + 7 * scale + len, scale * 0.28f};
                c.Fill(Grow(drip, scale * 0.3f), Ink);
                c.Fill(drip, JellyDeep);
            }
            // Shine on the upper half of each letter.
            c.Paint(letters, VerticalGradient{y, y + 3 * scale, WithAlpha(TextWhite, 0.45f), WithAlpha(TextWhite, 0.f)});
        }

        // Fills the area below a wavy ridge, down to the bottom of the canvas. The seed is used as
        // a phase that slides the waves sideways, not as a source of random numbers, so two layers
        // need different seeds to avoid parallel ridges.
        void Hills(Canvas& c, float baseY, float amplitude, Color fill, unsigned seed)
        {
            const float W = c.Width(), H = c.Height();
            // The outline starts in the bottom left corner and ends in the bottom right one, so
            // closing it runs along the lower edge.
            std::vector<Point> pts{{0, H}};
            // The loop includes 32 so that the last of its 33 points falls exactly on x = W and no
            // gap opens at the right.
            for (int i = 0; i <= 32; ++i)
            {
                const float x = W * i / 32.f;
                // The weights 0.6 and 0.4 add up to 1, which keeps the ridge within amplitude of
                // baseY. For baseY 230.4 and amplitude 14.4 it stays between y 216 and 244.8.
                const float y = baseY - amplitude * (0.6f * std::sin(x / W * 6.f + seed) +
                                                     0.4f * std::sin(x / W * 13.f + seed * 2.f));
                pts.push_back({x, y});
            }
            pts.push_back({W, H});
            c.FillPolygon(pts, fill);
        }

        // Layers the scene from far to near: sky, pale disc, two rows of hills, bubbles and the
        // hero. The second row is lower and partly covers the first, so swapping the two Hills
        // calls would spoil the depth.
        void MenuBackground(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, NavyLight, 70, 11);
            c.Fill(Circle{W * 0.82f, H * 0.2f, H * 0.09f}, Rgb(0xE9F3FF));
            c.Glow(Circle{W * 0.82f, H * 0.2f, H * 0.09f}, H * 0.1f, WithAlpha(JellyCyan, 0.35f));
            Hills(c, H * 0.8f, H * 0.05f, Rgb(0x1B3564), 3);
            Hills(c, H * 0.88f, H * 0.04f, Rgb(0x10604F), 5);
            for (int i = 0; i < 9; ++i) // jelly bubbles rising
            {
                // A seed of its own for x, height and radius keeps the three unrelated although
                // they share the index i. Heights fall between 0.25 H and 0.85 H, and radii
                // between 2 and 7 pixels.
                const float bx = W * Hash01(21, i), by = H * (0.25f + 0.6f * Hash01(22, i));
                const float r = 2.f + 5.f * Hash01(23, i);
                c.Fill(MakeRing(Circle{bx, by, r}, 1.2f), WithAlpha(JellyCyan, 0.5f));
                c.Fill(Circle{bx - r * 0.3f, by - r * 0.3f, r * 0.25f}, WithAlpha(TextWhite, 0.5f));
            }
            // The hero's feet come to rest near the front hills' base line: at H = 288 they are at
            // about y = 254.7 and the base line is at 253.4. Moving the hills means moving the
            // hero too.
            JellyHero(c, W * 0.12f, H * 0.82f, H * 0.07f, 0.f, 0.5f);
        }

        // Selects the picture CardMotif paints on a level card. The switch there has no default,
        // so a new value draws nothing until it gets a case.
        enum class Motif
        {
            Ship,
            Hero,
            Clone,
            Crystals,
            Boss
        };

        // The one thing each level is remembered by, standing on the card's ground.
        void CardMotif(Canvas& c, Motif motif, float groundY)
        {
            // Only horizontal positions follow the card's width; sizes and heights are in pixels,
            // chosen for the 160 by 128 cards in Jobs. A larger card would need larger numbers
            // here.
            const float W = c.Width();
            switch (motif)
            {
            case Motif::Ship:
            {
                const Ellipse hull{W * 0.62f, groundY - 14, 30, 10};
                // The dome is painted before the hull, which then covers its lower part and leaves
                // only the top showing.
                c.Fill(Ellipse{W * 0.62f, groundY - 22, 12, 9}, WithAlpha(JellyCyan, 0.8f));
                c.Fill(Grow(hull, 2), Ink);
                c.Paint(hull, VerticalGradient{groundY - 24, groundY - 4, Rgb(0xE4ECF8), Rgb(0x5A6A8E)});
                JellyHero(c, W * 0.28f, groundY - 10, 9, 0, 0.8f);
                break;
            }
            case Motif::Hero:
                // The centre is raised by about the radius so the feet meet the ground: with r =
                // 12 the body reaches 11.04 below its centre, one pixel short of groundY.
                JellyHero(c, W * 0.5f, groundY - 12, 12, 0, 0.6f);
                break;
            case Motif::Clone:
                JellyHero(c, W * 0.35f, groundY - 10, 10, 0, 0.8f);
                RedJelly(c, W * 0.65f, groundY - 9, 10, true);
                break;
            case Motif::Crystals:
                for (int i = 0; i < 3; ++i)
                {
                    // The remainder makes the middle crystal taller: heights are 18, 28 and 18,
                    // and on a card 160 wide they stand at x 56, 80 and 104.
                    const float x = W * (0.35f + 0.15f * i), tall = 18.f + 10 * (i % 2);
                    const PolygonShape shard{{{x - 6, groundY}, {x - 6, groundY - tall + 6}, {x, groundY - tall},
                                              {x + 6, groundY - tall + 6}, {x + 6, groundY}}};
                    c.Fill(Grow(shard, 2), Ink);
                    c.Paint(shard, HorizontalGradient{x - 6, x + 6, Rgb(0xD8C2FF), Rgb(0x6A4AAA)});
                }
                break;
            case Motif::Boss:
                // The glow takes the same centre and radius as the jelly and has to come first, so
                // that it shines from behind it.
                c.Glow(Circle{W * 0.5f, groundY - 18, 18}, 12, WithAlpha(Danger, 0.6f));
                RedJelly(c, W * 0.5f, groundY - 18, 18, true);
                break;
            }
        }

        // Builds a card in layers: shadow, sky, stars, ground, motif, a dark band for the label,
        // then the rim and the text. The motif stands at 0.58 H, inside the light strip between
        // 0.56 H and 0.6 H, so these heights have to be changed together.
        void LevelCard(Canvas& c, const std::string& label, Color sky, Color ground, unsigned seed, Motif motif)
        {
            const float W = c.Width(), H = c.Height();
            const RoundRect card{4, 4, W - 4, H - 6, 12};
            c.Shadow(card, 0, 3, 5, Color{0, 0, 0, 150});
            c.Paint(card, VerticalGradient{card.y0, card.y1, sky, NavyDeep});
            for (int i = 0; i < 12; ++i)
                c.Fill(Circle{8 + (W - 16) * Hash01(seed, i), 10 + H * 0.4f * Hash01(seed, i + 50), 0.9f},
                       WithAlpha(TextWhite, 0.7f));
            // A strip of the level's ground, clipped to the card by drawing it as a rounded block.
            c.Fill(RoundRect{card.x0, H * 0.56f, card.x1, card.y1, 12}, ground);
            // Square corners here give the ground a straight, lit top edge in place of the rounded
            // one of the block beneath.
            c.Fill(RoundRect{card.x0, H * 0.56f, card.x1, H * 0.6f, 0}, Lighter(ground, 0.3f));
            CardMotif(c, motif, H * 0.58f);
            c.Fill(RoundRect{card.x0, H * 0.7f, card.x1, card.y1, 12}, WithAlpha(NavyDeep, 0.85f));
            // The rim follows the ground and the band because both reach the card's edges and
            // would otherwise paint over it.
            c.StrokeInside(card, 3, JellyCyan);
            // One size for every card so the row of levels reads evenly.
            const float scale = std::min(2.25f, Canvas::FitScale(label, W * 0.8f, H * 0.14f));
            // Labels that could be larger are held at 2.25; one too long for that still shrinks to
            // its own fit, so a long name would look smaller than its neighbours.
            c.Label(label, W * 0.5f, H * 0.83f, scale, TextWhite, Ink, scale * 0.5f, 0);
        }

        // Sets out a table of actions with their keyboard and controller inputs. Column positions
        // are measured from the text, while rows and margins are fixed pixels meant for the 512 by
        // 288 image in Jobs.
        void ControlsScreen(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, Navy, 40, 31);
            Panel(c, 16, 40, W - 16, H - 44);
            c.Label("CONTROLS", W * 0.5f, 22, 3, Gold, Ink, 1.5f, 1.2f);
            struct Row
            {
                const char* action;
                const char* keys;
                const char* pad;
            };
            const Row rows[] = {
                {"MOVE", "A / D", "LEFT STICK"},       {"JUMP", "SPACE / W", "A / LB"},
                {"AIM", "MOUSE", "RIGHT STICK"},       {"SHOOT", "LEFT CLICK", "RT"},
                {"JELLY", "HOLD RIGHT CLICK", "LT"},  {"RECHARGE", "HOLD S", "B"},
                {"PAUSE", "ESC", "START"},
            };
            // Each column starts a clear gap after the widest text of the one before, so
            // "RECHARGE" and "HOLD RIGHT CLICK" never run into their neighbours.
            constexpr float TextScale = 2, ColumnGap = 20;
            // Both widths must be known before anything is drawn, as every row shares the same
            // columns. The last column has no neighbour to clear, so it is not measured.
            float actionWidth = 0, keysWidth = 0;
            for (const Row& row : rows)
            {
                // Measuring uses the same TextScale as the drawing below; with different scales
                // the gaps would no longer hold.
                actionWidth = std::max(actionWidth, Canvas::TextWidth(row.action, TextScale));
                keysWidth = std::max(keysWidth, Canvas::TextWidth(row.keys, TextScale));
            }
            const float x0 = 30, top = 58;
            const float x1 = x0 + actionWidth + ColumnGap;
            const float x2 = x1 + keysWidth + ColumnGap;
            c.Text("KEYBOARD", x1, top, 2, JellyCyan);
            c.Text("CONTROLLER", x2, top, 2, JellyCyan);
            for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
            {
                // Rows are 22 pixels apart from y = 82, so the seventh starts at 214 and its band
                // ends at 233, above the panel's lower edge at 244. An eighth would end at 255,
                // outside the panel.
                const float y = top + 24 + i * 22.f;
                // A band is 24 pixels tall, more than the row spacing, so tinting only the even
                // rows keeps the bands from overlapping.
                if (i % 2 == 0)
                    c.Fill(RoundRect{24, y - 5, W - 24, y + 19, 4}, WithAlpha(NavyLight, 0.45f));
                c.Text(rows[i].action, x0, y, TextScale, Gold);
                c.Text(rows[i].keys, x1, y, TextScale, TextWhite);
                c.Text(rows[i].pad, x2, y, TextScale, TextWhite);
            }
        }

        // Writes the credits as one centred column over a night sky, with the hero and a red jelly
        // in the lower corners. Colour separates the roles: cyan for a heading, white for the line
        // that answers it.
        void CreditsScreen(Canvas& c)
        {
            const float W = c.Width(), H = c.Height();
            NightSky(c, 0, 0, W, H, NavyDeep, Navy, 60, 41);
            c.Label("CREDITS", W * 0.5f, 22, 3, Gold, Ink, 1.5f, 1.2f);
            struct Line
            {
                const char* text;
                Color color;
            };
            const Line lines[] = {
                {"PLIM - A JELLY ADVENTURE", JellyGreen},
                {"GAME DESIGN AND CODE", JellyCyan},
                {"THE PLIM TEAM", TextWhite},
                {"ART, SOUND AND MUSIC", JellyCyan},
                {"MADE BY OUR OWN GENERATORS", TextWhite},
                {"ENGINE AND EDITOR", JellyCyan},
                {"OUR OWN LITTLE ENGINE", TextWhite},
                {"THANK YOU FOR PLAYING!", Gold},
            };
            // Eight lines with a step of 22 put the last at y = 206. The closing hint is fixed at
            // H - 18, or 270, so only two more lines fit before the text runs into it.
            float y = 52;
            for (const Line& l : lines)
            {
                c.Label(l.text, W * 0.5f, y, 2, l.color, Ink, 1, 0);
                y += 22;
            }
            c.Label("PRESS ESC TO RETURN", W * 0.5f, H - 18, 1.5f, TextDim, Ink, 0.75f, 0);
            JellyHero(c, W * 0.1f, H * 0.8f, 18, 0, 0.6f);
            // Passing false leaves out the brows, for a calmer face than on the level cards.
            RedJelly(c, W * 0.9f, H * 0.78f, 16, false);
        }

        void ScreenBackground(Canvas& c, const std::string& title)
        {
            const float W = c.Width(), H = c.Height();
            // The background covers the whole canvas and so has to be painted before the title.
            MenuBackground(c);
            c.Label(title, W * 0.5f, H * 0.1f, 3, Gold, Ink, 1.5f, 1.2f);
        }

        // Lists each picture as a path, a size and a painter; nothing is drawn until RunJobs calls
        // the painters. A path is the name under which the game loads the image, so it can differ
        // from the caption, and renaming one means changing the loader too.
        std::vector<ImageJob> Jobs()
        {
            // The folder names end in a slash because file names are simply appended to them.
            const std::string gb = "Resources/Textures/Menu/GeneralButtons/";
            const std::string opt = "Resources/Textures/Menu/Options/";
            const std::string pgb = "Resources/Textures/Pause menu/GeneralButtons/";
            const std::string popt = "Resources/Textures/Pause menu/Options/";
            const std::string ls = "Resources/Textures/Menu/LevelSelect/";
            // Makes the painter for a labelled button. Label and accent are captured by value
            // because the painter runs after this call has returned, when references to its
            // parameters would be dangling.
            auto button = [](const std::string& label, Color accent = JellyCyan) {
                return [label, accent](Canvas& c) { Button(c, label, accent); };
            };
            // Painters that need nothing but the canvas are listed by name; those with further
            // arguments are wrapped in a lambda that fixes them. Lit and unlit icons share one
            // painter and differ only in its flag, which keeps each pair aligned.
            return {
                // Pause menu and the main menu's options, at the paths the menus load.
                {gb + "PassedByButton.png", ButtonW, ButtonH, [](Canvas& c) { ButtonHighlight(c); }},
                {gb + "SelectedButton.png", ButtonW, ButtonH, SelectedMarker},
                {gb + "RESUME.png", ButtonW, ButtonH, button("RESUME")},
                {gb + "OPTIONS.png", ButtonW, ButtonH, button("OPTIONS")},
                {gb + "MAIN MENU.png", ButtonW, ButtonH, button("MAIN MENU")},
                {gb + "EXIT.png", ButtonW, ButtonH, button("EXIT", Ember)},
                {pgb + "AreYouSure.png", 352, 260, ConfirmPanel},
                {pgb + "YES.png", ButtonW, ButtonH, button("YES", Ember)},
                {pgb + "NO.png", ButtonW, ButtonH, button("NO")},
                {opt + "RESOLUTION.png", ButtonW, ButtonH, button("RESOLUTION")},
                {opt + "SOUND.png", ButtonW, ButtonH, button("SOUND")},
                {opt + "960.png", ButtonW, ButtonH, button("960 x 540")},
                {opt + "1280.png", ButtonW, ButtonH, button("1280 x 720")},
                {opt + "1920.png", ButtonW, ButtonH, button("1920 x 1080")},
                {opt + "FullScreen.png", ButtonW, ButtonH, button("FULL SCREEN")},
                {opt + "altavoz.png", IconSize, IconSize, [](Canvas& c) { Speaker(c, false); }},
                {opt + "ALTAVOZ BRILLO.png", IconSize, IconSize, [](Canvas& c) { Speaker(c, true); }},
                {opt + "sonido.png", IconSize, IconSize, [](Canvas& c) { Waves(c, false); }},
                {opt + "sonidoglow.png", IconSize, IconSize, [](Canvas& c) { Waves(c, true); }},
                {opt + "muteado.png", IconSize, IconSize, [](Canvas& c) { MutedCross(c, false); }},
                {opt + "muteadoglow.png", IconSize, IconSize, [](Canvas& c) { MutedCross(c, true); }},
                {opt + "Music.png", 432, 40, [](Canvas& c) { TextLabel(c, "MUSIC"); }},
                {opt + "SoundEffects.png", 432, 40, [](Canvas& c) { TextLabel(c, "SOUND EFFECTS"); }},
                {opt + "GeneralSound.png", 432, 40, [](Canvas& c) { TextLabel(c, "MASTER VOLUME"); }},
                {popt + "Vsync.png", 256, 80, [](Canvas& c) { TextLabel(c, "VSYNC", TextWhite, 0.6f); }},
                {popt + "Boton.png", IconSize, IconSize, [](Canvas& c) { CheckBox(c, false); }},
                {popt + "Boton con tick.png", IconSize, IconSize, [](Canvas& c) { CheckBox(c, true); }},
                {popt + "Boton iluminado.png", IconSize, IconSize, CheckBoxHighlight},
                {popt + "Minus.png", IconSize, IconSize, [](Canvas& c) { PlusMinus(c, false, false); }},
                {popt + "Plus.png", IconSize, IconSize, [](Canvas& c) { PlusMinus(c, true, false); }},
                {popt + "minus 2.png", IconSize, IconSize, [](Canvas& c) { PlusMinus(c, false, true); }},
                {popt + "Plus 2.png", IconSize, IconSize, [](Canvas& c) { PlusMinus(c, true, true); }},

                // Front-end screens: the level files of the menus name these.
                {gb + "START GAME.png", ButtonW, ButtonH, button("START GAME", JellyGreen)},
                {gb + "SELECT LEVEL.png", ButtonW, ButtonH, button("SELECT LEVEL")},
                {gb + "CONTROLS.png", ButtonW, ButtonH, button("CONTROLS")},
                {gb + "CREDITS.png", ButtonW, ButtonH, button("CREDITS")},
                {gb + "EXTRAS.png", ButtonW, ButtonH, button("EXTRAS")},
                {gb + "MENU.png", ButtonW, ButtonH, button("MENU")},
                {opt + "TitleSound.png", 384, 64, [](Canvas& c) { TitleText(c, "SOUND"); }},
                {opt + "TitleResolution.png", 384, 64, [](Canvas& c) { TitleText(c, "RESOLUTION"); }},
                {opt + "TitleMaster.png", 384, 64, [](Canvas& c) { TitleText(c, "MASTER VOLUME"); }},
                {"Resources/Textures/Menu/MenuBackground.png", 512, 288, MenuBackground},
                {"Resources/Textures/Menu/PlimTitle.png", 512, 192, PlimTitle},
                {ls + "LevelSelectBackground.png", 512, 288,
                 [](Canvas& c) { ScreenBackground(c, "SELECT LEVEL"); }},
                {ls + "Tutorial.png", 160, 128,
                 [](Canvas& c) { LevelCard(c, "TUTORIAL", Rgb(0x2B4F8F), Rgb(0x2E8A5A), 1, Motif::Ship); }},
                {ls + "Level1_1.png", 160, 128,
                 [](Canvas& c) { LevelCard(c, "LEVEL 1-1", Rgb(0x245E86), Rgb(0x1F7A4E), 2, Motif::Hero); }},
                {ls + "Level1_2.png", 160, 128,
                 [](Canvas& c) { LevelCard(c, "LEVEL 1-2", Rgb(0x1F4C78), Rgb(0x4D6B2A), 3, Motif::Clone); }},
                {ls + "Level2_1.png", 160, 128,
                 [](Canvas& c) { LevelCard(c, "LEVEL 2-1", Rgb(0x3D2A6E), Rgb(0x5B3C8C), 4, Motif::Crystals); }},
                {ls + "Level2_2.png", 160, 128,
                 [](Canvas& c) { LevelCard(c, "LEVEL 2-2", Rgb(0x4A1F4F), Rgb(0x8C3A3A), 5, Motif::Boss); }},
                {ls + "MenuButton.png", 224, 128, button("MENU")},
                {"Resources/Textures/Menu/Controls/ControlsScreen.png", 512, 288, ControlsScreen},
                {"Resources/Textures/Menu/Credits/CreditsScreen.png", 512, 288, CreditsScreen},

                // Loaded by the renderer at start-up.
                {"Resources/Textures/Menu/Cursor.png", 64, 64, Cursor},
                {"Resources/Textures/mira.png", 128, 128, AimSight},
            };
        }

        // Returns true only if every image was written; after a failure the remaining ones are
        // still attempted.
        bool GenerateUiImages(const std::string& root)
        {
            return RunJobs(root, Jobs());
        }

        // Constructing this object at namespace scope passes the name and the function to
        // Registration during static initialisation, so no code here has to call the generator
        // directly.
        Registration reg("ui-images", &GenerateUiImages);
    }
}
