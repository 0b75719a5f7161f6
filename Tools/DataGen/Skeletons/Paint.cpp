/*
 * Paints shapes into a canvas of floating-point colours and saves it as a PNG. A shape is a
 * function giving the signed distance from a point to its edge, negative inside, and the combining
 * functions wrap copies of shapes in a new one. Pen::draw samples the shape at pixel centres,
 * turns distance into coverage, and sends the outline and then the fill to Canvas::blend.
 * Pen::text builds one shape from the letters and takes the same path. Shapes use units centred on
 * the pen's rectangle with y up, while the canvas counts pixels from the top left, so draw
 * converts between them.
 */
#include "Skeletons/Paint.h"

#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace SkelGen
{
    // Takes 0xRRGGBB: 0xffae45 gives 1.0, 0.68 and 0.27. Alpha is passed apart and is not part of
    // the number.
    Rgba hex(uint32_t rgb, float alpha)
    {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }

    // k is not clamped here, so callers keep it between 0 and 1; alpha is mixed along with the
    // colour.
    Rgba mix(Rgba a, Rgba b, float k)
    {
        return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    }

    Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    // The white and black mixed in borrow the colour's own alpha, so lighter and darker leave
    // transparency unchanged.
    Rgba lighter(Rgba c, float k) { return mix(c, {1, 1, 1, c.a}, k); }
    Rgba darker(Rgba c, float k) { return mix(c, {0, 0, 0, c.a}, k); }

    namespace Palette
    {
        const Rgba Outline = hex(0x1b2232), White = hex(0xffffff), Shine = hex(0xffffff, 0.55f),
                   Shadow = hex(0x0d1220, 0.35f);
        const Rgba JellyLight = hex(0x7dfbd8), JellyDark = hex(0x15a89b), CloneLight = hex(0xe0679a),
                   CloneDark = hex(0x6b1748), AllyLight = hex(0x9fe3ff), AllyDark = hex(0x2f7fc2);
        const Rgba Purple = hex(0xa86ee0), PurpleDark = hex(0x4b2a86), Orange = hex(0xffae45),
                   OrangeDark = hex(0xc2581c), Red = hex(0xf2524a), RedDark = hex(0x8e1f2a), Yellow = hex(0xffe066),
                   Gold = hex(0xe8b43a);
        const Rgba Steel = hex(0x9aa7b8), SteelDark = hex(0x4a5568), Leaf = hex(0x8fd65a), LeafDark = hex(0x3d7f34),
                   Bark = hex(0x7a5236), Stone = hex(0x6f7480), Holo = hex(0x7ff3ff, 0.85f),
                   HoloDark = hex(0x1d7fa3, 0.75f), Danger = hex(0xff3b3b);
    }

    Sdf circle(float cx, float cy, float r)
    {
        return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
    }

    Sdf ellipse(float cx, float cy, float rx, float ry)
    {
        return [=](float x, float y) {
            const float nx = (x - cx) / rx, ny = (y - cy) / ry;
            const float k = std::hypot(nx, ny);
            // Scaled to the gradient so edges keep an even soft pixel.
            const float gx = nx / rx, gy = ny / ry;
            const float g = std::hypot(gx, gy);
            // One unit beyond the end of the x axis, k - 1 is 1 / rx and k / g is rx, so the
            // result is 1, a true distance. At the centre g is zero and the quotient has no value,
            // so the smaller radius stands in.
            return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
        };
    }

    // The half-sizes include the rounding, so radius should not exceed the smaller one. With halfW
    // 30 and radius 8, the point 30 units to the right gives qx = 8, and 8 - 8 = 0 puts it on the
    // edge.
    Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius)
    {
        return [=](float x, float y) {
            const float qx = std::fabs(x - cx) - halfW + radius, qy = std::fabs(y - cy) - halfH + radius;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        };
    }

    Sdf capsule(float ax, float ay, float bx, float by, float r)
    {
        return [=](float x, float y) {
            const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            const float len2 = dx * dx + dy * dy;
            // The clamp keeps the nearest point between the two ends, which rounds them off. When
            // both ends coincide, t is 0 and the shape is a circle.
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(px - dx * t, py - dy * t) - r;
        };
    }

    // Takes x, y pairs and closes the outline itself, since j starts at the last corner. The
    // nearest edge gives the distance, and the parity of edge crossings gives the sign. An empty
    // list counts as outside everywhere.
    Sdf polygon(std::vector<float> xy)
    {
        return [xy = std::move(xy)](float x, float y) {
            const size_t n = xy.size() / 2;
            float best = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++)
            {
                const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
                const float dx = bx - ax, dy = by - ay, px = x - ax, py = y - ay;
                const float len2 = dx * dx + dy * dy;
                const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                best = std::min(best, std::hypot(px - dx * t, py - dy * t));
                // An edge counts when its ends lie on different sides of y, so dy is not zero in
                // the division and a corner shared by two edges is not counted twice.
                if ((ay > y) != (by > y) && x < ax + (y - ay) * dx / dy)
                    inside = !inside;
            }
            return inside ? -best : best;
        };
    }

    // Corners alternate between outer and inner radius, starting with an outer one straight up
    // when turn is 0. Six points give twelve corners, 30 degrees apart.
    Sdf star(float cx, float cy, float outer, float inner, int points, float turn)
    {
        std::vector<float> xy;
        for (int i = 0; i < points * 2; ++i)
        {
            const float a = (turn + 90.0f + 180.0f * i / points) * 3.14159265f / 180.0f;
            const float r = i % 2 ? inner : outer;
            xy.push_back(cx + r * std::cos(a));
            xy.push_back(cy + r * std::sin(a));
        }
        return polygon(xy);
    }

    Sdf unite(Sdf a, Sdf b)
    {
        return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
    }

    Sdf subtract(Sdf from, Sdf cut)
    {
        return [=](float x, float y) { return std::max(from(x, y), -cut(x, y)); };
    }

    Sdf intersect(Sdf a, Sdf b)
    {
        return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
    }

    // Turns the sampled point backwards instead of the shape, so positive degrees turn the shape
    // counter-clockwise about cx, cy.
    Sdf rotated(Sdf shape, float cx, float cy, float degrees)
    {
        const float r = -degrees * 3.14159265f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            return shape(cx + c * dx - s * dy, cy + s * dx + c * dy);
        };
    }

    Fill solid(Rgba c, float lineWidth)
    {
        Fill f;
        f.top = c;
        f.bottom = c;
        f.lineWidth = lineWidth;
        return f;
    }

    Fill gradient(Rgba top, Rgba bottom, float lineWidth, float shine)
    {
        Fill f;
        f.top = top;
        f.bottom = bottom;
        f.lineWidth = lineWidth;
        f.shine = shine;
        return f;
    }

    Canvas::Canvas(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width * height) * 4, 0.0f)
    {
    }

    // Colours are stored without alpha multiplied in, hence the division by outA. Half-covered
    // white on an empty pixel gives alpha 0.5 but stays pure white, so soft edges do not darken.
    // Points outside the canvas are skipped, and a zero outA returns before the division.
    void Canvas::blend(int x, int y, Rgba c, float coverage)
    {
        if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0)
            return;
        float* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float outA = a + p[3] * (1 - a);
        if (outA <= 0)
            return;
        p[0] = (c.r * a + p[0] * p[3] * (1 - a)) / outA;
        p[1] = (c.g * a + p[1] * p[3] * (1 - a)) / outA;
        p[2] = (c.b * a + p[2] * p[3] * (1 - a)) / outA;
        p[3] = outA;
    }

    bool Canvas::savePng(const std::string& path) const
    {
        // Values are clamped before the conversion, because a byte would wrap round. The result is
        // false when the file could not be written.
        std::vector<unsigned char> bytes(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            bytes[i] = static_cast<unsigned char>(std::lround(std::clamp(pixels[i], 0.0f, 1.0f) * 255.0f));
        return stbi_write_png(path.c_str(), w, h, 4, bytes.data(), w * 4) != 0;
    }

    Pen::Pen(Canvas& c, int l, int t, int wd, int ht, float pixelsPerUnit)
        : canvas(c), left(l), top(t), width(wd), height(ht), scale(pixelsPerUnit)
    {
    }

    // Pixels to units: 448 pixels at 2 pixels per unit give a half-width of 112.
    float Pen::halfWidth() const { return width * 0.5f / scale; }
    float Pen::halfHeight() const { return height * 0.5f / scale; }

    void Pen::draw(const Sdf& shape, const Fill& fill)
    {
        // Bounds of the shape in pixels, found coarsely, so gradients span the shape itself.
        float minY = 1e30f, maxY = -1e30f, minX = 1e30f, maxX = -1e30f;
        // Sampling every second pixel could step over thin shapes, so points up to two pixels
        // outside the edge count too. The bounds come out slightly large, which barely shifts the
        // gradient.
        for (int py = 0; py < height; py += 2)
            for (int px = 0; px < width; px += 2)
            {
                const float x = (px + 0.5f) / scale - halfWidth(), y = halfHeight() - (py + 0.5f) / scale;
                if (shape(x, y) <= 2.0f / scale)
                {
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                }
            }
        // The bounds are still inverted when no sample came near the shape, so there is nothing to
        // paint.
        if (minY > maxY)
            return;
        const float spanY = std::max(maxY - minY, 1e-3f);
        const float shineX = minX + (maxX - minX) * 0.3f, shineY = minY + spanY * 0.72f;
        const float shineR = std::max(maxX - minX, spanY) * 0.28f;
        const float pixel = 1.0f / scale;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
            {
                const float x = (px + 0.5f) / scale - halfWidth(), y = halfHeight() - (py + 0.5f) / scale;
                const float d = shape(x, y);
                if (d > fill.lineWidth + pixel)
                    continue;
                // The line is painted under the whole inside as well as around it, which leaves no
                // gap at the seam. A translucent fill therefore lets the line colour show through,
                // unless lineWidth is 0.
                if (fill.lineWidth > 0)
                    canvas.blend(left + px, top + py, fill.line, std::clamp(0.5f - (d - fill.lineWidth) / pixel, 0.f, 1.f));
                // Coverage is 0.5 on the edge and reaches 1 half a pixel inside and 0 half a pixel
                // outside.
                const float inside = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
                if (inside <= 0)
                    continue;
                Rgba c = mix(fill.top, fill.bottom, std::clamp((maxY - y) / spanY, 0.0f, 1.0f));
                if (fill.shine > 0)
                {
                    // The highlight is centred left of the middle and high up. Squaring k makes it
                    // fade softly, and the white takes the fill's alpha so that it adds no
                    // opacity.
                    const float k = std::clamp(1 - std::hypot(x - shineX, y - shineY) / shineR, 0.0f, 1.0f);
                    c = mix(c, withAlpha(Palette::White, c.a), fill.shine * k * k);
                }
                canvas.blend(left + px, top + py, c, inside);
            }
    }

    void Pen::text(const std::string& line, float cx, float cy, float size, const Fill& fill)
    {
        std::vector<char> chars(line.begin(), line.end());
        chars.push_back('\0');
        // Shared by all calls and overwritten by each, so text must not run on two threads at
        // once. At 64 bytes a quad it holds 1000 quads.
        static char buffer[64000];
        const int quads = stb_easy_font_print(0, 0, chars.data(), nullptr, buffer, sizeof(buffer));
        const float fontHeight = 7.0f;  // cap height of the built-in font
        const float k = size / fontHeight;
        const float textWidth = static_cast<float>(stb_easy_font_width(chars.data()));
        // A shape that is far away everywhere is a neutral start for unite; text without quads
        // leaves it so, and draw then paints nothing.
        Sdf glyphs = [](float, float) { return 1e30f; };
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q)
        {
            const float* quad = v + q * 16;  // four vertices of x, y, z and a packed colour
            // Floats 0 and 1 are the first corner, 8 and 9 the third, which lies diagonally
            // opposite. Together they give the whole rectangle.
            const float x0 = quad[0], y0 = quad[1], x1 = quad[8], y1 = quad[9];
            const float ax = cx + (x0 - textWidth * 0.5f) * k, bx = cx + (x1 - textWidth * 0.5f) * k;
            // The font's y runs downwards, so it is subtracted. A size of 28 gives k = 4.
            const float ay = cy - (y0 - fontHeight * 0.5f) * k, by = cy - (y1 - fontHeight * 0.5f) * k;
            glyphs = unite(glyphs, roundRect((ax + bx) * 0.5f, (ay + by) * 0.5f, std::fabs(bx - ax) * 0.5f,
                                             std::fabs(by - ay) * 0.5f, std::min(std::fabs(bx - ax), std::fabs(by - ay)) * 0.3f));
        }
        // The letters are drawn as one shape, so a gradient spans the whole line and an outline
        // does not cut through joined strokes.
        draw(glyphs, fill);
    }
}
