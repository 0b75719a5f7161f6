// The data generator's drawing surface: edges, blending, polygon coverage, blur and text.
#include "../../Tools/DataGen/Images/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace DataGen::Images;

namespace
{
    constexpr Color Red{255, 0, 0, 255};
    constexpr Color Blue{0, 0, 255, 255};

    bool Near(Color a, Color b, int tolerance = 1)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    // Painted area of a canvas as pixel bounds; x1 < x0 when nothing is painted.
    struct Painted
    {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    };
    Painted PaintedArea(const Canvas& c)
    {
        Painted p;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.At(x, y).a > 0)
                    p = {std::min(p.x0, x), std::min(p.y0, y), std::max(p.x1, x), std::max(p.y1, y)};
        return p;
    }
}

// A shape running off the right edge must not wrap into the next row's first pixels,
// and one starting left of the canvas must still paint what is inside.
TEST(ImageCanvas, ShapesAcrossTheEdgesPaintOnlyTheirVisiblePart)
{
    Canvas c(8, 8);
    c.Fill(RoundRect{5, 2, 40, 4, 0}, Red);   // off the right edge, rows 2 and 3
    c.Fill(RoundRect{-30, 6, 2, 7, 0}, Blue); // off the left edge, row 6
    c.Fill(Circle{-20, -20, 3}, Red);         // wholly outside: nothing
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool red = x >= 5 && (y == 2 || y == 3);
            const bool blue = x <= 1 && y == 6;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(c.At(x, y), red ? Red : (blue ? Blue : Color{}));
        }
}

TEST(ImageCanvas, PolygonsAcrossTheEdgesPaintOnlyTheirVisiblePart)
{
    Canvas c(6, 6);
    c.FillPolygon({{4, 1}, {30, 1}, {30, 3}, {4, 3}}, Red);
    for (int x = 0; x < 6; ++x)
    {
        EXPECT_EQ(c.At(x, 1), x >= 4 ? Red : Color{}) << x;
        EXPECT_EQ(c.At(x, 3), Color{}) << "row below, " << x;
    }
    EXPECT_EQ(c.At(0, 2), Color{}) << "wrapped into the next row";
}

TEST(ImageCanvas, BlendingMixesStraightAlphaColours)
{
    struct Case
    {
        const char* what;
        Color under, over;
        float coverage;
        Color expected;
    };
    const Case cases[] = {
        {"opaque over opaque replaces", Blue, Red, 1.f, Red},
        {"half red over blue", Blue, Red, 0.5f, {128, 0, 127, 255}},
        {"half alpha colour over blue", Blue, {255, 0, 0, 128}, 1.f, {128, 0, 127, 255}},
        {"over transparent keeps the colour, not darkened", {}, {255, 255, 255, 255}, 0.5f, {255, 255, 255, 128}},
        {"half over half", {0, 0, 255, 128}, Red, 0.5f, {170, 0, 85, 191}},
        {"no coverage changes nothing", Blue, Red, 0.f, Blue},
    };
    for (const Case& k : cases)
    {
        Canvas c(1, 1, k.under);
        c.Blend(0, 0, k.over, k.coverage);
        EXPECT_TRUE(Near(c.At(0, 0), k.expected))
            << k.what << ": got " << int(c.At(0, 0).r) << "," << int(c.At(0, 0).g) << "," << int(c.At(0, 0).b) << ","
            << int(c.At(0, 0).a);
    }
}

// Coverage along a scanline is exact: a polygon edge half-way across a pixel gives half alpha.
TEST(ImageCanvas, PolygonEdgesCoverPixelsByTheirArea)
{
    Canvas c(6, 4);
    c.FillPolygon({{1, 1}, {3.5f, 1}, {3.5f, 3}, {1, 3}}, Red);
    EXPECT_EQ(c.At(1, 1).a, 255);
    EXPECT_EQ(c.At(2, 2).a, 255);
    EXPECT_NEAR(c.At(3, 1).a, 128, 2);
    EXPECT_EQ(c.At(4, 1).a, 0);
    EXPECT_EQ(c.At(0, 1).a, 0);
    EXPECT_EQ(c.At(1, 3).a, 0);
}

// Blurring a white shape on a clear canvas must keep its edges white, only fainter.
TEST(ImageCanvas, BlurDoesNotDarkenEdgesAgainstTransparency)
{
    Canvas c(32, 32);
    c.Fill(Circle{16, 16, 6}, Color{255, 255, 255, 255});
    c.Blur(3);
    int faint = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const Color p = c.At(x, y);
            if (p.a > 8)
            {
                ++faint;
                EXPECT_GE(p.r, 250) << x << "," << y;
            }
        }
    EXPECT_GT(faint, 36 * 3.14f * 1.5f) << "the blur did not spread";
}

TEST(ImageCanvas, TextStaysInsideItsMeasuredBox)
{
    struct Case
    {
        std::string text;
        float x, y, scale;
    };
    const Case cases[] = {{"PLIM", 3, 2, 2}, {"960 x 540", 1, 5, 1}, {"W!", 0, 0, 3}, {"Q,.", 4, 1, 2.5f}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.text);
        Canvas c(80, 40);
        c.Text(k.text, k.x, k.y, k.scale, Red);
        const Painted p = PaintedArea(c);
        ASSERT_GE(p.x1, p.x0) << "nothing drawn";
        EXPECT_GE(p.x0, static_cast<int>(k.x));
        EXPECT_GE(p.y0, static_cast<int>(k.y));
        EXPECT_LT(p.x1, k.x + Canvas::TextWidth(k.text, k.scale));
        EXPECT_LT(p.y1, k.y + Canvas::TextHeight(k.scale));
    }
}

// Neighbouring font pixels join: a letter drawn at a fractional scale has no seams.
TEST(ImageCanvas, TextStrokesAreSolidAtFractionalScales)
{
    Canvas c(40, 40);
    c.Text("I", 2.3f, 1.7f, 3.5f, Red); // the stem of I is the middle column
    const int x = static_cast<int>(2.3f + 2.5f * 3.5f);
    for (int y = static_cast<int>(1.7f + 3.5f) + 1; y < static_cast<int>(1.7f + 6 * 3.5f); ++y)
        EXPECT_EQ(c.At(x, y).a, 255) << "seam at row " << y;
}

TEST(ImageCanvas, LabelsAreCentredOnTheirPoint)
{
    Canvas c(120, 40);
    c.Label("EXIT", 60, 20, 3, Red);
    const Painted p = PaintedArea(c);
    EXPECT_NEAR((p.x0 + p.x1 + 1) / 2.0, 60, 1.0);
    EXPECT_NEAR((p.y0 + p.y1 + 1) / 2.0, 20, 1.0);
}

TEST(ImageCanvas, EveryGlyphIsFiveByOnePixelRowsOfLitOrBlank)
{
    for (const Glyph& g : FontGlyphs)
    {
        SCOPED_TRACE(std::string(1, g.code));
        EXPECT_EQ(FindGlyph(g.code), &g) << "a second glyph with this code is never used";
        for (const char* row : g.rows)
        {
            ASSERT_EQ(std::string(row).size(), static_cast<size_t>(GlyphColumns));
            EXPECT_EQ(std::string(row).find_first_not_of("#."), std::string::npos);
        }
    }
    EXPECT_EQ(FindGlyph('a'), FindGlyph('A'));
    EXPECT_NE(FindGlyph('x'), FindGlyph('X'));
}
