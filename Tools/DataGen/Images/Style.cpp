/*
 * Turns a list of paint jobs into PNG files and supplies the painters those jobs share. Each job
 * gets its own canvas, its callback draws on it, and the pixels go to disk before the next job
 * starts. The painters keep no state between calls and work from back to front: shadow or glow
 * first, then body, rim and details, since a later call covers an earlier one. Their sizes come
 * mostly from the canvas or a given radius, so one painter serves several image sizes.
 */
#include "Images/Style.h"

#include "Generator.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataGen::Images::Style
{
    // The folders come first, and a failure there skips the PNG call and is reported with the same
    // message. The writer is told 4 channels and a row stride of Width() * 4 bytes, so the pixel
    // data must be packed RGBA rows without padding.
    bool Save(const Canvas& canvas, const std::string& root, const std::string& relativePath)
    {
        const std::string path = root + "/" + relativePath;
        if (!MakeParentDirs(path) ||
            !stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, canvas.Pixels().data(),
                            canvas.Width() * 4))
        {
            std::printf("Could not write image %s\n", path.c_str());
            return false;
        }
        return true;
    }

    bool RunJobs(const std::string& root, const std::vector<ImageJob>& jobs)
    {
        bool ok = true;
        for (const ImageJob& job : jobs)
        {
            Canvas canvas(job.width, job.height);
            job.draw(canvas);
            // Save stands left of && so that it runs even after an earlier failure; swapped round,
            // one bad file would stop the rest from being written.
            ok = Save(canvas, root, job.path) && ok;
        }
        return ok;
    }

    float Hash01(unsigned seed, unsigned n)
    {
        // The added 1 keeps seed 0 with n 0 from yielding zero, which the shifts and
        // multiplications below would leave at zero. Unsigned overflow wraps by definition, so the
        // result is the same on each platform with 32-bit unsigned.
        unsigned x = seed * 747796405u + n * 2891336453u + 1u;
        x ^= x >> 16;
        x *= 0x7feb352du;
        x ^= x >> 15;
        x *= 0x846ca68bu;
        x ^= x >> 16;
        // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1
        // is never returned.
        return (x & 0xffffff) / float(0x1000000);
    }

    void Button(Canvas& c, const std::string& label, Color accent)
    {
        const float W = c.Width(), H = c.Height();
        const float m = H * 0.08f; // margin for the shadow
        // The bottom margin is 1.4 times the others to make room for the lowered shadow. With H =
        // 128, m is 10.24 and the plate runs from y 10.24 to 113.66.
        const RoundRect plate{m, m, W - m, H - m * 1.4f, H * 0.22f};
        c.Shadow(plate, 0, m * 0.5f, m, Color{0, 0, 0, 140});
        c.Paint(plate, VerticalGradient{plate.y0, plate.y1, NavyLight, NavyDeep});
        // Upper sheen, as on a drop of jelly.
        const RoundRect sheen{plate.x0 + H * 0.08f, plate.y0 + H * 0.07f, plate.x1 - H * 0.08f,
                              plate.y0 + (plate.y1 - plate.y0) * 0.45f, H * 0.16f};
        c.Paint(sheen, VerticalGradient{sheen.y0, sheen.y1, WithAlpha(TextWhite, 0.16f), WithAlpha(TextWhite, 0.f)});
        c.StrokeInside(plate, H * 0.05f, accent);
        // Shrinking the plate by the rim's width puts this dark line just inside the accent rim.
        c.StrokeInside(Grow(plate, -H * 0.05f), H * 0.02f, WithAlpha(Ink, 0.6f));
        // Capped so that short words do not dwarf the longer labels of the same menu.
        const float scale = std::min(Canvas::FitScale(label, (plate.x1 - plate.x0) * 0.8f, (plate.y1 - plate.y0) * 0.45f),
                                     std::floor(H / 24.f * 4.f) / 4.f);
        c.Label(label, W * 0.5f, (plate.y0 + plate.y1) * 0.5f, scale, TextWhite, Ink, scale * 0.6f, scale * 0.5f);
    }

    void ButtonHighlight(Canvas& c, Color accent)
    {
        const float W = c.Width(), H = c.Height();
        const float m = H * 0.08f;
        // These are the numbers Button uses for its plate; change both together or the highlight
        // no longer lines up with the button under it.
        const RoundRect plate{m, m, W - m, H - m * 1.4f, H * 0.22f};
        c.Glow(MakeRing(plate, H * 0.04f), m * 1.6f, WithAlpha(accent, 0.7f));
        c.Fill(plate, WithAlpha(accent, 0.18f));
        c.StrokeInside(plate, H * 0.06f, Lighter(accent, 0.35f));
    }

    void TextLabel(Canvas& c, const std::string& text, Color fill, float fillRatio)
    {
        const float W = c.Width(), H = c.Height();
        // The tighter of the two limits wins: 92% of the width or fillRatio of the height.
        const float scale = Canvas::FitScale(text, W * 0.92f, H * fillRatio);
        c.Label(text, W * 0.5f, H * 0.5f, scale, fill, Ink, std::max(1.f, scale * 0.5f), scale * 0.4f);
    }

    void IconPlate(Canvas& c, bool lit, Color accent)
    {
        // Only the width is read, so the canvas has to be square for the plate to sit in its
        // middle.
        const float S = c.Width();
        const RoundRect plate{S * 0.1f, S * 0.1f, S * 0.9f, S * 0.9f, S * 0.2f};
        if (lit)
            c.Glow(plate, S * 0.1f, WithAlpha(accent, 0.8f));
        else
            c.Shadow(plate, 0, S * 0.03f, S * 0.06f, Color{0, 0, 0, 140});
        c.Paint(plate, VerticalGradient{plate.y0, plate.y1, lit ? Lighter(NavyLight, 0.15f) : NavyLight, NavyDeep});
        c.StrokeInside(plate, S * 0.05f, lit ? Lighter(accent, 0.4f) : accent);
    }

    void Panel(Canvas& c, float x0, float y0, float x1, float y1, Color accent)
    {
        const RoundRect plate{x0, y0, x1, y1, std::min(x1 - x0, y1 - y0) * 0.08f};
        c.Shadow(plate, 0, 4, 8, Color{0, 0, 0, 150});
        c.Paint(plate, VerticalGradient{y0, y1, Navy, NavyDeep});
        c.StrokeInside(plate, 3, accent);
    }

    void JellyHero(Canvas& c, float cx, float cy, float r, float squash, float lookX)
    {
        // Squash moves height into width: r = 10 and squash 0.1 give rx 11.8 and ry 8.2, and the
        // centre sinks by 1 to keep the feet in place. It must stay below 0.92 or the body has no
        // height.
        const float rx = r * (1.08f + squash), ry = r * (0.92f - squash);
        const float baseY = cy + r * 0.92f; // feet stay on the ground while squashing
        const float ccy = baseY - ry;
        const Ellipse body{cx, ccy, rx, ry};
        c.Shadow(Ellipse{cx, baseY, rx * 0.85f, r * 0.12f}, 0, 0, r * 0.12f, Color{0, 0, 0, 110});
        c.Fill(Grow(body, r * 0.06f), Ink);
        c.Paint(body, RadialGradient{cx - rx * 0.3f, ccy - ry * 0.35f, r * 1.5f, JellyPale, JellyDeep});
        c.Paint(body, RadialGradient{cx, ccy + ry * 0.2f, r, WithAlpha(JellyGreen, 0.55f), WithAlpha(JellyCyan, 0.f)});
        // Bubbles inside the jelly.
        c.Fill(Circle{cx + rx * 0.45f, ccy + ry * 0.35f, r * 0.08f}, WithAlpha(JellyPale, 0.6f));
        c.Fill(Circle{cx + rx * 0.3f, ccy + ry * 0.55f, r * 0.05f}, WithAlpha(JellyPale, 0.5f));
        // Eyes.
        for (float side : {-1.f, 1.f})
        {
            // The whole eye shifts by 0.08 r for a lookX of 1 and the pupil by a further 0.07 r,
            // so the pupil also moves within the white. Positive values look right.
            const float ex = cx + side * rx * 0.32f + lookX * r * 0.08f, ey = ccy - ry * 0.08f;
            c.Fill(Ellipse{ex, ey, r * 0.17f, r * 0.22f}, TextWhite);
            c.Fill(Ellipse{ex + lookX * r * 0.07f, ey + r * 0.03f, r * 0.09f, r * 0.13f}, NavyDeep);
            c.Fill(Circle{ex + lookX * r * 0.07f - r * 0.03f, ey - r * 0.04f, r * 0.035f}, TextWhite);
        }
        // Highlight.
        c.Fill(Ellipse{cx - rx * 0.5f, ccy - ry * 0.5f, r * 0.2f, r * 0.11f}, WithAlpha(TextWhite, 0.75f));
    }

    void RedJelly(Canvas& c, float cx, float cy, float r, bool angry)
    {
        // The same proportions as the hero without squash, so both match in size for an equal r.
        const Ellipse body{cx, cy, r * 1.08f, r * 0.92f};
        c.Fill(Grow(body, r * 0.06f), Ink);
        c.Paint(body, RadialGradient{cx - r * 0.3f, cy - r * 0.35f, r * 1.5f, Lighter(Ember, 0.4f), DangerDeep});
        for (float side : {-1.f, 1.f})
        {
            const float ex = cx + side * r * 0.35f, ey = cy - r * 0.05f;
            c.Fill(Ellipse{ex, ey, r * 0.16f, r * 0.13f}, Gold);
            c.Fill(Circle{ex, ey + r * 0.02f, r * 0.06f}, Ink);
            if (angry) // brows slanting to the middle
                c.Fill(Capsule{ex - side * r * 0.2f, ey - r * 0.26f, ex + side * r * 0.12f, ey - r * 0.14f, r * 0.04f},
                       Ink);
        }
        c.Fill(Ellipse{cx - r * 0.5f, cy - r * 0.5f, r * 0.18f, r * 0.1f}, WithAlpha(TextWhite, 0.5f));
    }

    void NightSky(Canvas& c, float x0, float y0, float x1, float y1, Color top, Color bottom, int stars,
                  unsigned seed)
    {
        c.Paint(RoundRect{x0, y0, x1, y1, 0}, VerticalGradient{y0, y1, top, bottom});
        for (int i = 0; i < stars; ++i)
        {
            // Each star takes three consecutive hash indices for x, y and size, so neighbouring
            // stars share no value among them.
            const float sx = x0 + Hash01(seed, i * 3) * (x1 - x0);
            const float sy = y0 + Hash01(seed, i * 3 + 1) * (y1 - y0) * 0.75f;
            const float size = 0.5f + Hash01(seed, i * 3 + 2) * 1.2f;
            // Stars keep to the upper three quarters, so fade runs from 1 at the top down to about
            // 0.25. The division needs a rectangle of non-zero height.
            const float fade = 1.f - (sy - y0) / (y1 - y0);
            c.Fill(Circle{sx, sy, size}, WithAlpha(TextWhite, 0.35f + 0.6f * fade * Hash01(seed, i + 999)));
        }
    }
}
