#pragma once
// The one look of every generated image: a deep navy night, the hero's jelly greens and
// cyans, warm oranges and reds for enemies and danger, soft whites for text.
#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace DataGen::Images::Style
{
    constexpr Color NavyDeep = Rgb(0x0A1230);
    constexpr Color Navy = Rgb(0x14244F);
    constexpr Color NavyLight = Rgb(0x27417A);
    constexpr Color NavyEdge = Rgb(0x4A6BB0);
    constexpr Color Ink = Rgb(0x050A1A); // outlines

    constexpr Color JellyGreen = Rgb(0x5CE08A);
    constexpr Color JellyCyan = Rgb(0x4FD8E8);
    constexpr Color JellyDeep = Rgb(0x17806E);
    constexpr Color JellyPale = Rgb(0xC9FFE6);

    constexpr Color Ember = Rgb(0xFF9A3C);
    constexpr Color Danger = Rgb(0xE8453C);
    constexpr Color DangerDeep = Rgb(0x6E1620);
    constexpr Color Gold = Rgb(0xFFD65C);

    constexpr Color TextWhite = Rgb(0xF2F6FF);
    constexpr Color TextDim = Rgb(0xA9B6D6);

    // One picture to paint: its file below the repository root, its size, its painter.
    struct ImageJob
    {
        std::string path;
        int width, height;
        std::function<void(Canvas&)> draw;
    };

    // Paints and writes every job; false when any file could not be written.
    bool RunJobs(const std::string& root, const std::vector<ImageJob>& jobs);

    // Writes the canvas as a PNG at root/relativePath, creating folders; prints one line on failure.
    bool Save(const Canvas& canvas, const std::string& root, const std::string& relativePath);

    // A menu button filling the canvas: navy plate, accent rim, centred white label.
    void Button(Canvas& c, const std::string& label, Color accent = JellyCyan);

    // The glow a hovered button wears: translucent plate and a bright rim, no label.
    void ButtonHighlight(Canvas& c, Color accent = JellyCyan);

    // Text only, centred and fitted to the canvas: titles and captions.
    void TextLabel(Canvas& c, const std::string& text, Color fill = TextWhite, float fillRatio = 0.8f);

    // A square icon plate (check box, plus, minus, speaker); `lit` gives the glowing variant.
    void IconPlate(Canvas& c, bool lit, Color accent = JellyCyan);

    // A framed picture panel (lore pictures, screen backdrops).
    void Panel(Canvas& c, float x0, float y0, float x1, float y1, Color accent = NavyEdge);

    // The hero, a round jelly with eyes, centred at (cx, cy) with radius r.
    void JellyHero(Canvas& c, float cx, float cy, float r, float squash = 0.f, float lookX = 0.3f);

    // The hero's dark twin and the other foes wear the danger colours.
    void RedJelly(Canvas& c, float cx, float cy, float r, bool angry = true);

    // A starry night gradient over a rectangle.
    void NightSky(Canvas& c, float x0, float y0, float x1, float y1, Color top, Color bottom, int stars,
                  unsigned seed);

    // Small deterministic noise so repeated runs write identical files.
    float Hash01(unsigned seed, unsigned n);
}
