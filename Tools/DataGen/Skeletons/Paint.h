#pragma once
// Small anti-aliased 2D painter for the skeleton art: shapes are signed-distance
// functions in art units (y up, origin at the centre of the picture), filled
// with a gradient and an outline.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SkelGen
{
    struct Rgba
    {
        float r = 0, g = 0, b = 0, a = 1;
    };

    Rgba hex(uint32_t rgb, float alpha = 1);
    Rgba mix(Rgba from, Rgba to, float k);
    Rgba withAlpha(Rgba c, float alpha);
    Rgba lighter(Rgba c, float k);  // towards white
    Rgba darker(Rgba c, float k);   // towards black

    // The game's palette, shared by every skeleton so the cast reads as one world.
    namespace Palette
    {
        extern const Rgba Outline, White, Shine, Shadow;
        extern const Rgba JellyLight, JellyDark, CloneLight, CloneDark, AllyLight, AllyDark;
        extern const Rgba Purple, PurpleDark, Orange, OrangeDark, Red, RedDark, Yellow, Gold;
        extern const Rgba Steel, SteelDark, Leaf, LeafDark, Bark, Stone, Holo, HoloDark, Danger;
    }

    // Signed distance in art units: negative inside.
    using Sdf = std::function<float(float x, float y)>;

    Sdf circle(float cx, float cy, float r);
    Sdf ellipse(float cx, float cy, float rx, float ry);
    Sdf roundRect(float cx, float cy, float halfW, float halfH, float radius);
    Sdf capsule(float ax, float ay, float bx, float by, float r);
    Sdf polygon(std::vector<float> xy);  // any simple polygon, x, y pairs
    // A star of points tips between radii outer and inner, the first tip turned from straight up.
    Sdf star(float cx, float cy, float outer, float inner, int points, float turn = 0);
    Sdf unite(Sdf a, Sdf b);
    Sdf subtract(Sdf from, Sdf cut);
    Sdf intersect(Sdf a, Sdf b);
    Sdf rotated(Sdf shape, float cx, float cy, float degrees);

    struct Fill
    {
        Rgba top;                 // gradient from the top of the shape ...
        Rgba bottom;              // ... to its bottom
        Rgba line = Palette::Outline;
        float lineWidth = 3;      // art units, drawn outside the shape; 0 for none
        float shine = 0;          // strength of a soft highlight at the upper left
    };

    Fill solid(Rgba c, float lineWidth = 3);
    Fill gradient(Rgba top, Rgba bottom, float lineWidth = 3, float shine = 0);

    class Canvas
    {
    public:
        Canvas(int width, int height);
        int width() const { return w; }
        int height() const { return h; }
        void blend(int x, int y, Rgba c, float coverage);
        bool savePng(const std::string& path) const;

    private:
        int w, h;
        std::vector<float> pixels;  // straight RGBA
    };

    // One picture of the atlas: a window of the page with art units mapped to pixels.
    class Pen
    {
    public:
        Pen(Canvas& canvas, int left, int top, int width, int height, float pixelsPerUnit);

        void draw(const Sdf& shape, const Fill& fill);
        // Text centred on (cx, cy), letters about size units tall.
        void text(const std::string& text, float cx, float cy, float size, const Fill& fill);

        float halfWidth() const;   // art units
        float halfHeight() const;

    private:
        Canvas& canvas;
        int left, top, width, height;
        float scale;
    };
}
