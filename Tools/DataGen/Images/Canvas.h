/*
 * Draws shapes into an RGBA byte buffer. A shape is any callable returning a signed distance, with
 * a bounds() box. Wrappers such as Grown, Ring and Moved build new shapes by altering the distance
 * or the point. Paint samples the shape at each pixel centre near its bounds, turns distance into
 * coverage and passes the paint's colour to Blend; fills, strokes, shadows, glows and text go
 * through that path. PaintPolygon computes its coverage from scanlines instead. Pixel access is
 * clipped to the canvas, so shapes may hang over its edges.
 */
#pragma once
// A small RGBA drawing surface for the data generator. Shapes are described by signed
// distance functions (negative inside), which gives antialiased edges, outlines, soft
// shadows and glows from one code path. Pixels are straight (not premultiplied) RGBA,
// row 0 at the top, as PNG files store them. Header-only so tests can include it.
#include "Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace DataGen::Images
{
    // The default is transparent black, which is also what reading outside a canvas gives.
    struct Color
    {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    };

    // Takes 0xRRGGBB; each cast keeps the low byte. For 0x336699, hex >> 8 is 0x3366, which leaves
    // g = 0x66.
    constexpr Color Rgb(uint32_t hex, uint8_t alpha = 255)
    {
        return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex), alpha};
    }

    inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

    // Rounds to the nearest byte rather than truncating: 0.5 * 255 = 127.5 becomes 128.
    inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

    inline Color Mix(Color a, Color b, float t)
    {
        // Clamping lets the gradients pass any position: points beyond either end get the end
        // colour.
        t = Clamp01(t);
        // The difference y - x is computed as int, so it may be negative: from 200 to 0 at t =
        // 0.25 gives 150.
        auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
        return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
    }

    // Replaces the alpha, given as 0 to 1, and does not scale the one the colour had.
    inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, ToByte(alpha)}; }

    // The target colour takes c's own alpha, so mixing changes the brightness and leaves the
    // transparency alone.
    inline Color Lighter(Color c, float t) { return Mix(c, Color{255, 255, 255, c.a}, t); }
    inline Color Darker(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }

    // A box with (x0, y0) as its smallest corner and (x1, y1) as its largest. Paint visits pixels
    // only in and just around it, so a shape whose bounds() is too small gets cut off.
    struct Bounds
    {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

    // ---- Shapes: callables giving the signed distance in pixels, plus their bounds.

    struct RoundRect
    {
        float x0, y0, x1, y1, radius = 0;
        float operator()(float px, float py) const
        {
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            // The radius is limited to half the shorter side: a 40 x 10 box with radius 8 is drawn
            // with radius 5, as a pill.
            const float r = std::min(radius, std::min(x1 - x0, y1 - y0) * 0.5f);
            // fabs folds the point into one quarter of the box. qx and qy are then measured from
            // the centre of that corner's rounding circle.
            const float qx = std::fabs(px - cx) - ((x1 - x0) * 0.5f - r);
            const float qy = std::fabs(py - cy) - ((y1 - y0) * 0.5f - r);
            // The first term is the distance outside the inner box, the second the negative depth
            // within it. For a 10 x 10 box at the origin with radius 0, (13, 14) gives q = (3, 4)
            // and distance 5, while the centre gives -5.
            return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
        }
        Bounds bounds() const { return {x0, y0, x1, y1}; }
    };

    struct Circle
    {
        float cx, cy, r;
        float operator()(float px, float py) const { return Length(px - cx, py - cy) - r; }
        Bounds bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
    };

    struct Ellipse
    {
        float cx, cy, rx, ry;
        // Both radii must be nonzero, since the point is scaled by them.
        float operator()(float px, float py) const
        {
            // First-order distance estimate: the implicit function over its gradient.
            const float dx = (px - cx) / rx, dy = (py - cy) / ry;
            const float k = Length(dx, dy);
            const float g = Length(dx / rx, dy / ry);
            // The gradient vanishes at the centre, so the depth there is given directly as the
            // shorter radius.
            if (g < 1e-6f)
                return -std::min(rx, ry);
            // With rx = 10, ry = 5 and a point 12 to the right of the centre, k = 1.2 and g =
            // 0.12, so the distance is 1.2 * 0.2 / 0.12 = 2. Off the axes it is an approximation.
            return k * (k - 1.f) / g;
        }
        Bounds bounds() const { return {cx - rx, cy - ry, cx + rx, cy + ry}; }
    };

    // A thick line with round ends.
    struct Capsule
    {
        float ax, ay, bx, by, r;
        float operator()(float px, float py) const
        {
            const float vx = bx - ax, vy = by - ay;
            const float len2 = vx * vx + vy * vy;
            // t is the position along the segment of the point nearest to the sample. When both
            // ends coincide it stays 0 and the shape becomes a circle.
            float t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0.f;
            t = Clamp01(t);
            return Length(px - (ax + vx * t), py - (ay + vy * t)) - r;
        }
        Bounds bounds() const
        {
            return {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
        }
    };

    struct Point
    {
        float x, y;
    };

    // A closed polygon (any winding, non-crossing) as an exact signed distance.
    struct PolygonShape
    {
        std::vector<Point> pts;
        float operator()(float px, float py) const
        {
            const size_t n = pts.size();
            // Too few points give a huge distance, so Paint's coverage is zero and nothing is
            // drawn.
            if (n < 3)
                return 1e9f;
            float best = 1e18f;
            bool inside = false;
            // j trails i by one, starting at the last point, so the closing edge is included.
            for (size_t i = 0, j = n - 1; i < n; j = i++)
            {
                const Point a = pts[j], b = pts[i];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float wx = px - a.x, wy = py - a.y;
                const float len2 = ex * ex + ey * ey;
                // Limiting t to the edge makes its end points count as nearest when the sample
                // lies past them; an edge of zero length is treated as a point.
                const float t = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0.f;
                const float dx = wx - ex * t, dy = wy - ey * t;
                // Squared distances are compared, which leaves a single square root for the end.
                best = std::min(best, dx * dx + dy * dy);
                // Counts edges crossed by a ray to the right; an odd count means inside. Treating
                // one end of each edge as open counts a shared corner once and skips horizontal
                // edges, so ey is never zero in the division.
                if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey)
                    inside = !inside;
            }
            return inside ? -std::sqrt(best) : std::sqrt(best);
        }
        Bounds bounds() const
        {
            // Starts inside out so that the first point sets every side. With no points it stays
            // inverted, and Paint's loops do not run.
            Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
            for (const Point& p : pts)
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
            return b;
        }
    };

    // A thick circular arc with round ends, from angle a0 to a1 (radians, y down, a0 < a1).
    struct Arc
    {
        float cx, cy, r, a0, a1, width;
        float operator()(float px, float py) const
        {
            // atan2 gives -pi to pi, and a0 and a1 are compared with it directly, so they are
            // given in that range. With y down, pi / 2 points to the bottom.
            const float ang = std::atan2(py - cy, px - cx);
            if (ang >= a0 && ang <= a1)
                return std::fabs(Length(px - cx, py - cy) - r) - width * 0.5f;
            // Outside the sweep the nearest part is one of the ends, each a round cap with a
            // radius of half the width.
            const float e0 = Length(px - (cx + r * std::cos(a0)), py - (cy + r * std::sin(a0)));
            const float e1 = Length(px - (cx + r * std::cos(a1)), py - (cy + r * std::sin(a1)));
            return std::min(e0, e1) - width * 0.5f;
        }
        Bounds bounds() const { return {cx - r - width, cy - r - width, cx + r + width, cy + r + width}; }
    };

    // Union of two shapes.
    template <class A, class B>
    struct Both
    {
        A a;
        B b;
        // The smaller distance wins, so a point inside either shape is inside the union. Within an
        // overlap the value can understate the true depth, which shows when the union is shrunk or
        // outlined.
        float operator()(float px, float py) const { return std::min(a(px, py), b(px, py)); }
        Bounds bounds() const
        {
            const Bounds p = a.bounds(), q = b.bounds();
            return {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
        }
    };
    template <class A, class B>
    Both<A, B> Union(const A& a, const B& b) { return {a, b}; }

    // The part of shape a that lies inside shape b.
    template <class A, class B>
    struct Clipped
    {
        A a;
        B b;
        // The larger distance wins, so a point has to be inside both. Outside, near a corner where
        // the two edges meet, the value can be less than the true distance.
        float operator()(float px, float py) const { return std::max(a(px, py), b(px, py)); }
        // The result never reaches beyond a, so a's box is enough.
        Bounds bounds() const { return a.bounds(); }
    };
    template <class A, class B>
    Clipped<A, B> Intersect(const A& a, const B& b) { return {a, b}; }

    // The band of width w centred on a shape's edge.
    template <class S>
    struct Ring
    {
        S shape;
        float width;
        // fabs makes both sides of the edge count alike. With width 4, a point 1 pixel inside the
        // shape gives 1 - 2 = -1, within the band.
        float operator()(float px, float py) const { return std::fabs(shape(px, py)) - width * 0.5f; }
        Bounds bounds() const
        {
            Bounds b = shape.bounds();
            return {b.x0 - width, b.y0 - width, b.x1 + width, b.y1 + width};
        }
    };
    template <class S>
    Ring<S> MakeRing(const S& s, float width) { return {s, width}; }

    // A shape grown (positive amount) or shrunk (negative) by a distance.
    template <class S>
    struct Grown
    {
        S shape;
        float amount;
        // Lowering the distance moves the edge outwards: with amount 3, a point 2 pixels outside
        // gives -1 and now lies inside.
        float operator()(float px, float py) const { return shape(px, py) - amount; }
        Bounds bounds() const
        {
            Bounds b = shape.bounds();
            // A shrunk shape keeps its original box, which is larger than needed but still
            // contains it.
            const float a = std::max(amount, 0.f);
            return {b.x0 - a, b.y0 - a, b.x1 + a, b.y1 + a};
        }
    };
    template <class S>
    Grown<S> Grow(const S& s, float amount) { return {s, amount}; }

    template <class S>
    struct Moved
    {
        S shape;
        float dx, dy;
        // The sample point is moved back by the offset, which moves the shape forward by it.
        float operator()(float px, float py) const { return shape(px - dx, py - dy); }
        Bounds bounds() const
        {
            Bounds b = shape.bounds();
            return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
        }
    };
    template <class S>
    Moved<S> Move(const S& s, float dx, float dy) { return {s, dx, dy}; }

    // A line of text in the built-in font as a shape: the union of its font pixels.
    // (x, y) is the top-left corner; each font pixel is `scale` image pixels wide.
    struct TextShape
    {
        struct GlyphCells
        {
            Bounds box;
            std::vector<Bounds> lit;   // font pixels that are on
            std::vector<Bounds> blank; // the others, with a ring of one pixel around the glyph
        };
        // Holds only characters with at least one lit pixel; others take up space on the line but
        // have no entry here.
        std::vector<GlyphCells> glyphs;
        Bounds box{};

        TextShape(const std::string& text, float x, float y, float scale)
        {
            box = {x, y, x + Width(text, scale), y + GlyphRows * scale};
            float penX = x;
            for (char c : text)
            {
                // An unknown character is reported and left blank: the null glyph keeps the cell
                // loop from running, and the pen still advances.
                const Glyph* g = FindGlyph(c);
                if (!g)
                    std::printf("Image font has no glyph for '%c'\n", c);
                GlyphCells gc{{penX, y, penX + GlyphColumns * scale, y + GlyphRows * scale}, {}, {}};
                // Running from -1 to GlyphRows inclusive, and likewise for columns, adds the blank
                // ring. A lit pixel on the glyph's border therefore has a blank cell beyond it to
                // measure its depth against.
                for (int row = -1; g && row <= GlyphRows; ++row)
                    for (int col = -1; col <= GlyphColumns; ++col)
                    {
                        const Bounds cell{penX + col * scale, y + row * scale, penX + (col + 1) * scale,
                                          y + (row + 1) * scale};
                        // The range tests come first, so GlyphPixel is not asked about cells of
                        // the ring.
                        const bool on = row >= 0 && row < GlyphRows && col >= 0 && col < GlyphColumns &&
                                        GlyphPixel(*g, col, row);
                        (on ? gc.lit : gc.blank).push_back(cell);
                    }
                if (!gc.lit.empty())
                    glyphs.push_back(std::move(gc));
                penX += GlyphAdvance * scale;
            }
        }

        static float Width(const std::string& text, float scale)
        {
            // One font pixel is taken off at the end of the line, so centred text is not shifted
            // by the last advance. Length is counted in bytes, matching the constructor, which
            // moves the pen once per byte.
            return text.empty() ? 0.f : (static_cast<float>(text.size()) * GlyphAdvance - 1.f) * scale;
        }

        static float BoxDistance(const Bounds& c, float px, float py)
        {
            // On each axis this is positive outside the box and negative inside. For the box (0,
            // 0) to (10, 10), the point (12, 5) gives qx = 2, qy = -5 and a distance of 2.
            const float qx = std::max(c.x0 - px, px - c.x1);
            const float qy = std::max(c.y0 - py, py - c.y1);
            return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
        }

        // Works in two passes: first the nearest lit cell over all glyphs, then, if the point is
        // inside one, the nearest blank cell of that glyph alone.
        float operator()(float px, float py) const
        {
            float best = 1e9f;
            const GlyphCells* hit = nullptr;
            for (const GlyphCells& g : glyphs)
            {
                // A glyph's box is never farther than its nearest pixel, so it bounds the search.
                if (BoxDistance(g.box, px, py) >= best)
                    continue;
                for (const Bounds& c : g.lit)
                {
                    const float d = BoxDistance(c, px, py);
                    if (d < best)
                        best = d, hit = &g;
                }
            }
            // Text without any lit pixel also returns here with the huge starting value, so
            // nothing is painted for it.
            if (best > 0.f || !hit)
                return best;
            // Inside: the distance to the nearest blank pixel, so that neighbouring lit
            // pixels join without a seam.
            float toBlank = 1e9f;
            for (const Bounds& c : hit->blank)
                toBlank = std::min(toBlank, BoxDistance(c, px, py));
            return -toBlank;
        }
        Bounds bounds() const { return box; }
    };

    // ---- Paints: colour at a point.

    struct Solid
    {
        Color c;
        Color operator()(float, float) const { return c; }
    };

    struct VerticalGradient
    {
        float y0, y1;
        Color top, bottom;
        // y0 and y1 must differ. From y0 = 10 to y1 = 30, a point at 15 mixes a quarter of the
        // bottom colour into the top one.
        Color operator()(float, float py) const { return Mix(top, bottom, (py - y0) / (y1 - y0)); }
    };

    struct HorizontalGradient
    {
        float x0, x1;
        Color left, right;
        Color operator()(float px, float) const { return Mix(left, right, (px - x0) / (x1 - x0)); }
    };

    struct RadialGradient
    {
        float cx, cy, r;
        Color inner, outer;
        // Beyond r the colour stays at `outer`; r must not be zero.
        Color operator()(float px, float py) const { return Mix(inner, outer, Length(px - cx, py - cy) / r); }
    };

    // Owns its pixels as w * h * 4 bytes, row by row. Reads outside the canvas give transparent
    // black and writes there are ignored, which lets the drawing code skip its own clipping.
    class Canvas
    {
    public:
        Canvas(int width, int height, Color fill = {})
            : w(width), h(height), px(static_cast<size_t>(width) * height * 4)
        {
            Clear(fill);
        }

        int Width() const { return w; }
        int Height() const { return h; }
        const std::vector<uint8_t>& Pixels() const { return px; }

        Color At(int x, int y) const
        {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return {};
            const uint8_t* p = &px[Index(x, y)];
            return {p[0], p[1], p[2], p[3]};
        }

        // Overwrites all four channels, alpha included, where Blend composites over what is there.
        void Put(int x, int y, Color c)
        {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return;
            uint8_t* p = &px[Index(x, y)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }

        void Clear(Color c)
        {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    Put(x, y, c);
        }

        // Source-over of a colour whose alpha is further scaled by coverage (0..1).
        void Blend(int x, int y, Color c, float coverage = 1.f)
        {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return;
            const float sa = c.a / 255.f * Clamp01(coverage);
            // Besides saving work, this keeps oa above zero for the division below.
            if (sa <= 0.f)
                return;
            uint8_t* p = &px[Index(x, y)];
            const float da = p[3] / 255.f;
            // Since alpha is straight, the weighted colours are divided by the resulting alpha.
            // White at coverage 0.5 over opaque black gives sa = 0.5, oa = 1 and a channel of 0.5,
            // stored as 128.
            const float oa = sa + da * (1.f - sa);
            auto channel = [&](uint8_t s, uint8_t d) {
                return ToByte((s / 255.f * sa + d / 255.f * da * (1.f - sa)) / oa);
            };
            p[0] = channel(c.r, p[0]);
            p[1] = channel(c.g, p[1]);
            p[2] = channel(c.b, p[2]);
            p[3] = ToByte(oa);
        }

        // Paints every pixel whose centre is inside the shape. `softness` is the width in
        // pixels of the edge ramp: 1 gives a crisp antialiased edge, more gives a shadow or glow.
        template <class Shape, class PaintFn>
        void Paint(const Shape& shape, const PaintFn& paint, float softness = 1.f)
        {
            const Bounds b = shape.bounds();
            // The edge ramp reaches softness / 2 past the shape, so pixels outside its bounds can
            // be touched too; the margin covers that and the rounding to whole pixels.
            const float pad = softness + 1.f;
            const int xa = std::max(0, static_cast<int>(std::floor(b.x0 - pad)));
            const int ya = std::max(0, static_cast<int>(std::floor(b.y0 - pad)));
            const int xb = std::min(w - 1, static_cast<int>(std::ceil(b.x1 + pad)));
            const int yb = std::min(h - 1, static_cast<int>(std::ceil(b.y1 + pad)));
            const bool smooth = softness > 1.f;
            for (int y = ya; y <= yb; ++y)
                for (int x = xa; x <= xb; ++x)
                {
                    // Pixels are sampled at their centres, so a shape with edges on whole
                    // coordinates covers whole pixels.
                    const float cx = x + 0.5f, cy = y + 0.5f;
                    // The ramp is centred on the edge: with softness 1, distance 0.5 gives 0, 0
                    // gives a half and -0.5 gives full coverage. softness must be above zero.
                    float t = Clamp01(0.5f - shape(cx, cy) / softness);
                    // Wide ramps are eased at both ends so that shadows show no visible start or
                    // stop. With softness 8 and distance 2, t = 0.25 becomes 0.0625 * 2.5, about
                    // 0.16.
                    if (smooth)
                        t = t * t * (3.f - 2.f * t);
                    if (t > 0.f)
                        Blend(x, y, paint(cx, cy), t);
                }
        }

        template <class Shape>
        void Fill(const Shape& shape, Color c, float softness = 1.f)
        {
            Paint(shape, Solid{c}, softness);
        }

        // An outline of the given width lying just inside the shape's edge.
        template <class Shape>
        void StrokeInside(const Shape& shape, float width, Color c)
        {
            // The ring is centred on the edge of a shape shrunk by half the width. For width 4 it
            // covers distances from -4 to 0, up to the original edge.
            Fill(MakeRing(Grow(shape, -width * 0.5f), width), c);
        }

        // A blurred dark copy of the shape, offset, drawn before the shape itself.
        template <class Shape>
        void Shadow(const Shape& shape, float dx, float dy, float blur, Color c)
        {
            // The blur is the width of the whole ramp, half of it inside the moved edge, so the
            // shadow fades out blur / 2 pixels beyond it.
            Fill(Move(shape, dx, dy), c, blur);
        }

        // A soft halo of the given reach around the shape.
        template <class Shape>
        void Glow(const Shape& shape, float reach, Color c)
        {
            // Growing by half the reach shifts the ramp outwards: coverage is full at the shape's
            // edge and reaches zero at `reach` pixels from it. The inside is filled as well, so
            // the shape is normally drawn afterwards.
            Fill(Grow(shape, reach * 0.5f), c, reach);
        }

        // Non-zero winding fill of a polygon, antialiased with four sub-scanlines per row
        // and exact horizontal coverage along each of them.
        template <class PaintFn>
        void PaintPolygon(const std::vector<Point>& pts, const PaintFn& paint)
        {
            // Fewer than three points enclose no area; the check also protects the reads of pts[0]
            // below.
            if (pts.size() < 3)
                return;
            float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
            for (const Point& p : pts)
            {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            // The working range is the polygon's box cut to the canvas; when the polygon lies
            // wholly outside, the range is empty and the method returns.
            const int xa = std::max(0, static_cast<int>(std::floor(minX)));
            const int xb = std::min(w - 1, static_cast<int>(std::ceil(maxX)));
            const int ya = std::max(0, static_cast<int>(std::floor(minY)));
            const int yb = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
            if (xa > xb || ya > yb)
                return;
            constexpr int Sub = 4;
            // Coverage of the current row's pixels, with entry 0 standing for column xa.
            std::vector<float> cover(static_cast<size_t>(xb - xa + 1));
            struct Crossing
            {
                float x;
                int dir;
            };
            std::vector<Crossing> xs;
            for (int y = ya; y <= yb; ++y)
            {
                std::fill(cover.begin(), cover.end(), 0.f);
                for (int s = 0; s < Sub; ++s)
                {
                    // Samples sit in the middle of each quarter row, at y + 0.125, 0.375, 0.625
                    // and 0.875.
                    const float sy = y + (s + 0.5f) / Sub;
                    xs.clear();
                    for (size_t i = 0; i < pts.size(); ++i)
                    {
                        const Point& a = pts[i];
                        const Point& b = pts[(i + 1) % pts.size()];
                        // An edge counts when exactly one end is at or above the scanline. A
                        // shared corner is thus not counted twice, and horizontal edges are
                        // skipped, so the division below cannot be by zero.
                        if ((a.y <= sy) == (b.y <= sy))
                            continue;
                        const float t = (sy - a.y) / (b.y - a.y);
                        // The sign records whether the edge runs down or up, which the winding sum
                        // needs.
                        xs.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
                    }
                    std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
                    int winding = 0;
                    // Each pass handles the span between two neighbouring crossings. With
                    // directions 1, 1, -1, -1 the winding is 1, 2, 1, so all three spans are
                    // filled, including the overlap.
                    for (size_t i = 0; i + 1 < xs.size(); ++i)
                    {
                        winding += xs[i].dir;
                        if (winding != 0)
                            AddSpan(cover, xa, xs[i].x, xs[i + 1].x, 1.f / Sub);
                    }
                }
                // Each pixel is blended once with its summed coverage; blending each sub-scanline
                // separately would let the background show through fully covered pixels.
                for (int x = xa; x <= xb; ++x)
                    if (cover[x - xa] > 0.f)
                        Blend(x, y, paint(x + 0.5f, y + 0.5f), cover[x - xa]);
            }
        }

        void FillPolygon(const std::vector<Point>& pts, Color c) { PaintPolygon(pts, Solid{c}); }

        // Box blur of the whole canvas (three passes approach a Gaussian), done on
        // premultiplied values so transparent pixels do not darken the edges.
        void Blur(int radius)
        {
            if (radius <= 0)
                return;
            // Floats carry the values through all passes, so rounding to bytes happens once, at
            // the end.
            std::vector<float> pm(px.size());
            for (size_t i = 0; i < px.size(); i += 4)
            {
                const float a = px[i + 3] / 255.f;
                pm[i] = px[i] / 255.f * a, pm[i + 1] = px[i + 1] / 255.f * a, pm[i + 2] = px[i + 2] / 255.f * a;
                pm[i + 3] = a;
            }
            for (int pass = 0; pass < 3; ++pass)
            {
                // Blurring rows and then columns gives a square box blur at much less cost than
                // summing the square for each pixel.
                BlurLine(pm, radius, true);
                BlurLine(pm, radius, false);
            }
            for (size_t i = 0; i < px.size(); i += 4)
            {
                // Back to straight alpha. Almost transparent pixels are set to black instead of
                // being divided by a value near zero.
                const float a = pm[i + 3];
                px[i + 3] = ToByte(a);
                for (int k = 0; k < 3; ++k)
                    px[i + k] = a > 1e-5f ? ToByte(pm[i + k] / a) : 0;
            }
        }

        // Composites another canvas over this one at an offset.
        void Draw(const Canvas& src, int dx, int dy, float opacity = 1.f)
        {
            // Every source pixel is visited and Blend drops those that land outside, so offsets
            // may be negative.
            for (int y = 0; y < src.h; ++y)
                for (int x = 0; x < src.w; ++x)
                    Blend(x + dx, y + dy, src.At(x, y), opacity);
        }

        // Copy of one rectangle of this canvas (for cutting cells out of a sheet).
        Canvas Crop(int x0, int y0, int cw, int ch) const
        {
            // Starts transparent, and parts of the rectangle beyond this canvas stay that way.
            Canvas out(cw, ch);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    out.Put(x, y, At(x0 + x, y0 + y));
            return out;
        }

        // Every pixel's colour replaced, alpha kept: a silhouette for shadows and glows.
        void Tint(Color c)
        {
            for (size_t i = 0; i < px.size(); i += 4)
            {
                px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b;
                // The alpha is scaled by the tint's own, rounding down: 200 with a tint alpha of
                // 128 gives 100. An opaque tint leaves it unchanged.
                px[i + 3] = static_cast<uint8_t>(px[i + 3] * c.a / 255);
            }
        }

        // ---- Text in the built-in font.

        static float TextWidth(const std::string& text, float scale) { return TextShape::Width(text, scale); }
        static float TextHeight(float scale) { return GlyphRows * scale; }

        void Text(const std::string& text, float x, float y, float scale, Color c)
        {
            Fill(TextShape(text, x, y, scale), c);
        }

        // Text centred on (cx, cy) with an optional outline and drop shadow, the style of
        // every label of the game.
        void Label(const std::string& text, float cx, float cy, float scale, Color fill, Color outline = {},
                   float outlineWidth = 0.f, float shadowOffset = 0.f)
        {
            // Layers go from back to front: shadow, outline, then fill. The shadow is cast by the
            // outlined shape; an offset of 4 moves it 2 right and 4 down with a blur of 4.
            const TextShape shape(text, cx - TextWidth(text, scale) * 0.5f, cy - TextHeight(scale) * 0.5f, scale);
            if (shadowOffset > 0.f)
                Shadow(Grow(shape, outlineWidth), shadowOffset * 0.5f, shadowOffset, shadowOffset,
                       Color{0, 0, 0, 150});
            if (outlineWidth > 0.f && outline.a > 0)
                Fill(Grow(shape, outlineWidth), outline);
            Fill(shape, fill);
        }

        // The largest font scale (in quarter pixels) at which the text fits the box.
        static float FitScale(const std::string& text, float maxWidth, float maxHeight)
        {
            // Text size grows in proportion to the scale, so measuring at scale 1 is enough. The
            // lower limit of 1 avoids dividing by zero for empty text.
            const float byWidth = maxWidth / std::max(1.f, TextWidth(text, 1.f));
            const float byHeight = maxHeight / TextHeight(1.f);
            // Rounds down so the text still fits: 2.9 * 4 = 11.6 becomes 11, a scale of 2.75. A
            // box too small even for 0.25 still gets 0.25.
            return std::max(0.25f, std::floor(std::min(byWidth, byHeight) * 4.f) / 4.f);
        }

    private:
        // The byte offset of a pixel's red channel. It does no range check, so callers must have
        // tested x and y.
        size_t Index(int x, int y) const { return (static_cast<size_t>(y) * w + x) * 4; }

        // Adds the horizontal overlap of the span a to b with each pixel, times weight. With x0 =
        // 0 and weight 0.25, the span 2.25 to 4.5 adds 0.1875 to pixel 2, 0.25 to pixel 3 and
        // 0.125 to pixel 4.
        static void AddSpan(std::vector<float>& cover, int x0, float a, float b, float weight)
        {
            const int n = static_cast<int>(cover.size());
            a -= x0, b -= x0;
            // After this clamp and the check below, a is less than n, so ia is a valid index; ib
            // can equal n when the span ends at the right border, hence the later test.
            a = std::max(a, 0.f), b = std::min(b, static_cast<float>(n));
            if (b <= a)
                return;
            const int ia = static_cast<int>(a), ib = static_cast<int>(b);
            if (ia == ib)
            {
                cover[ia] += (b - a) * weight;
                return;
            }
            cover[ia] += (ia + 1 - a) * weight;
            for (int i = ia + 1; i < ib; ++i)
                cover[i] += weight;
            if (ib < n)
                cover[ib] += (b - ib) * weight;
        }

        // One blur pass over all rows or all columns, written back into pm. A running sum makes
        // the cost per pixel independent of the radius.
        void BlurLine(std::vector<float>& pm, int radius, bool horizontal) const
        {
            const int lines = horizontal ? h : w;
            const int len = horizontal ? w : h;
            std::vector<float> line(static_cast<size_t>(len) * 4), sum(4);
            for (int l = 0; l < lines; ++l)
            {
                auto at = [&](int i) -> float* {
                    const int x = horizontal ? i : l, y = horizontal ? l : i;
                    return &pm[Index(x, y)];
                };
                // The line is copied first because results overwrite pm while later samples still
                // need the original values.
                for (int i = 0; i < len; ++i)
                    std::copy(at(i), at(i) + 4, &line[static_cast<size_t>(i) * 4]);
                std::fill(sum.begin(), sum.end(), 0.f);
                // Window of 2r+1 samples; samples beyond the ends count as transparent.
                for (int i = -radius; i <= radius; ++i)
                    if (i >= 0 && i < len)
                        for (int k = 0; k < 4; ++k)
                            sum[k] += line[static_cast<size_t>(i) * 4 + k];
                // The divisor is the full window even near the ends, where fewer samples exist, so
                // content fades towards the canvas border.
                const float inv = 1.f / (2 * radius + 1);
                for (int i = 0; i < len; ++i)
                {
                    float* out = at(i);
                    for (int k = 0; k < 4; ++k)
                        out[k] = sum[k] * inv;
                    // Moves the window on by one for the next pixel. With radius 2 at i = 5 it
                    // covers 3 to 7, so sample 8 enters and sample 3 leaves; samples outside the
                    // line were not in the sum and are skipped.
                    const int add = i + radius + 1, drop = i - radius;
                    for (int k = 0; k < 4; ++k)
                    {
                        if (add < len)
                            sum[k] += line[static_cast<size_t>(add) * 4 + k];
                        if (drop >= 0)
                            sum[k] -= line[static_cast<size_t>(drop) * 4 + k];
                    }
                }
            }
        }

        int w, h;
        std::vector<uint8_t> px;
    };
}
