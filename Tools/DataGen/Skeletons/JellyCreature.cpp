/*
 * Builds a jelly creature in three steps: painting its pictures, laying out bones and slots that
 * show them, and keying animations on those bones and slots. The steps are tied together by
 * strings alone: a picture name from jellyParts is used as a region name in jellyRig, and again in
 * the attach keys. The same JellyLook has to go to jellyParts and jellyRig, since the helmet
 * picture and its region both depend on look.helmet. The body animations leave AimingBone, gun and
 * flash unkeyed, while jellyAimShot keys gun and flash alone, so a shot can play on another track
 * over any of them.
 */
#include "Skeletons/JellyCreature.h"

#include <cmath>

namespace SkelGen
{
    namespace
    {
        // Shared by the body and the hurt overlay so that the two cover each other exactly. The
        // lowest point is cy - 76; with the body's 4-unit outline that is -80, and the region
        // offset of 80 in jellyRig puts it right on the bone, so squashing keeps the feet on the
        // ground.
        Sdf bodyShape(float cx, float cy)
        {
            return unite(ellipse(cx, cy + 5, 88, 70), roundRect(cx, cy - 36, 90, 40, 38));
        }

        // whiteScale and pupilScale resize the white and the pupil separately: 1.15 and 0.7 give
        // the startled look, larger eyes with smaller pupils. The glint keeps its size.
        void drawEyes(Pen& pen, const JellyLook& look, float whiteScale, float pupilScale)
        {
            const float eyes[2][3] = {{-26, 0, 1.0f}, {22, 3, 0.9f}};  // x, y, size; the far eye is smaller
            for (const auto& e : eyes)
            {
                const float s = e[2];
                pen.draw(ellipse(e[0], e[1], 17 * s * whiteScale, 23 * s * whiteScale), solid(Palette::White, 3));
                // Pupil and glint sit left of the eye's centre because the art faces left.
                pen.draw(circle(e[0] - 7 * s, e[1] - 2, 10 * s * pupilScale),
                         gradient(lighter(look.pupil, 0.2f), look.pupil, 0));
                pen.draw(circle(e[0] - 10 * s, e[1] + 4, 3.5f * s), solid(Palette::White, 0));
            }
            if (look.angryBrows)
            {
                // The inner ends are lower than the outer ones, which makes the frown. The brows
                // come after the eyes so that they cover the whites.
                pen.draw(capsule(-44, 28, -12, 18, 4), solid(Palette::Outline, 0));
                pen.draw(capsule(8, 20, 36, 28, 4), solid(Palette::Outline, 0));
            }
        }
    }

    std::vector<Part> jellyParts(const JellyLook& look)
    {
        // The lambdas below capture this copy by value, so the returned parts do not depend on the
        // caller's look staying alive.
        const JellyLook l = look;
        std::vector<Part> parts = {
            {"body", 200, 170, [l](Pen& p) {
                 p.draw(bodyShape(0, 0), gradient(l.light, l.dark, 4, 0.8f));
                 p.draw(ellipse(8, -30, 55, 30), solid(withAlpha(lighter(l.light, 0.3f), 0.35f), 0));
                 p.draw(circle(48, 10, 7), solid(withAlpha(Palette::White, 0.45f), 0));
                 p.draw(circle(38, -20, 4), solid(withAlpha(Palette::White, 0.4f), 0));
                 p.draw(circle(-52, -40, 5), solid(withAlpha(Palette::White, 0.35f), 0));
             }},
            {"hurt", 200, 170, [](Pen& p) { p.draw(bodyShape(0, 0), solid(withAlpha(Palette::Danger, 0.45f), 0)); }},
            {"eyes", 110, 64, [l](Pen& p) { drawEyes(p, l, 1, 1); }},
            {"eyes_wide", 110, 64, [l](Pen& p) { drawEyes(p, l, 1.15f, 0.7f); }},
            {"eyes_closed", 110, 64, [](Pen& p) {
                 // Cutting away an equal circle moved 6 units up leaves a crescent along the
                 // bottom, 6 units thick at its lowest point: a closed lid. The mouth is made the
                 // same way.
                 p.draw(subtract(circle(-26, 8, 16), circle(-26, 14, 16)), solid(Palette::Outline, 0));
                 p.draw(subtract(circle(22, 10, 14), circle(22, 16, 14)), solid(Palette::Outline, 0));
             }},
            {"eyes_hurt", 110, 64, [](Pen& p) {
                 for (float cx : {-26.0f, 22.0f})
                 {
                     p.draw(capsule(cx - 12, -12, cx + 12, 12, 4.5f), solid(Palette::Outline, 0));
                     p.draw(capsule(cx - 12, 12, cx + 12, -12, 4.5f), solid(Palette::Outline, 0));
                 }
             }},
            {"mouth", 40, 24, [](Pen& p) {
                 p.draw(subtract(circle(0, 6, 13), circle(0, 12, 14)), solid(Palette::Outline, 0));
             }},
            {"mouth_open", 40, 34, [](Pen& p) {
                 p.draw(ellipse(0, 0, 13, 12), solid(hex(0x3a1020), 3));
                 p.draw(ellipse(0, -6, 8, 4), solid(hex(0xf27a8a), 0));
             }},
            {"foot", 50, 28, [l](Pen& p) { p.draw(ellipse(0, 0, 21, 10), gradient(l.light, l.dark, 3)); }},
            {"cannon", 104, 48, [l](Pen& p) {
                 p.draw(roundRect(-4, 0, 40, 14, 12), gradient(lighter(l.light, 0.2f), l.dark, 3, 0.5f));
                 p.draw(roundRect(38, 0, 9, 19, 6), gradient(l.light, darker(l.dark, 0.3f), 3));
             }},
            {"cannon_charged", 104, 48, [l](Pen& p) {
                 // The outlines of barrel and rim equal those of "cannon"; just the colours
                 // differ, so swapping the two does not move the muzzle.
                 p.draw(roundRect(-4, 0, 40, 14, 12), gradient(lighter(l.light, 0.4f), l.light, 3, 0.7f));
                 p.draw(roundRect(38, 0, 9, 19, 6), gradient(Palette::Yellow, Palette::Orange, 3));
             }},
            {"flash", 64, 64, [](Pen& p) {
                 p.draw(star(0, 0, 29, 12, 6), gradient(Palette::White, Palette::Yellow, 0));
             }},
            {"flash_big", 96, 96, [](Pen& p) {
                 p.draw(star(0, 0, 45, 18, 8), gradient(Palette::Yellow, Palette::Orange, 0));
                 // Eight points lie 45 degrees apart, so a turn of 22.5 sets the white points
                 // between the yellow ones.
                 p.draw(star(0, 0, 26, 12, 8, 22.5f), solid(Palette::White, 0));
             }},
            {"sparks", 220, 220, [](Pen& p) {
                 for (int i = 0; i < 6; ++i)
                 {
                     // Six stars stand 60 degrees apart, alternating between large ones at radius
                     // 80 and small ones at 90. The furthest reach is 90 + 12 = 102 units, inside
                     // the picture's half-size of 110.
                     const float a = i * 60.0f * 3.14159265f / 180.0f;
                     const float r = i % 2 ? 90.0f : 80.0f;
                     p.draw(star(r * std::cos(a), r * std::sin(a), i % 2 ? 12.0f : 16.0f, 4, 4),
                            gradient(Palette::White, Palette::Yellow, 0));
                 }
             }},
        };
        if (look.helmet)
            parts.push_back({"helmet", 130, 60, [](Pen& p) {
                                 // The cut removes what lies below y -18 and leaves a
                                 // flat-bottomed dome; the brim, from -23 to -11, is drawn
                                 // afterwards and covers the cut edge.
                                 p.draw(subtract(ellipse(0, -8, 58, 38), roundRect(0, -40, 70, 22, 0)),
                                        gradient(Palette::Leaf, Palette::LeafDark, 3, 0.5f));
                                 p.draw(roundRect(0, -17, 62, 6, 3), solid(Palette::LeafDark, 3));
                             }});
        return parts;
    }

    void jellyRig(SkelBuilder& s, const JellyLook& look, float aimSetupRotation)
    {
        // Offsets are relative to the parent. The muzzle lies 78 + 50 = 128 units from the aiming
        // pivot along the bone's own x axis, so turning AimingBone swings gun and flash together.
        s.bone("root", "")
            .bone("move", "root")
            .bone("body", "move")
            .bone("face", "body", -30, 92)
            .bone("AimingBone", "move", 0, 70, aimSetupRotation)
            .bone("gun", "AimingBone", 78, 0)
            .bone("muzzle", "gun", 50, 0)
            .bone("foot_back", "move", 34, 8)
            .bone("foot_front", "move", -34, 8)
            .bone("spark", "move", 0, 75)
            .bone("hat", "body", 0, 148);
        // Slot order is drawing order, back to front: the back foot and gun go behind the body,
        // the hurt overlay covers the body but not the face, and the flash and sparks go over
        // everything else.
        s.slot("foot_back", "foot_back", "foot")
            .slot("gun", "gun")
            .slot("body", "body", "body")
            .slot("glow", "body")
            .slot("eyes", "face", "eyes")
            .slot("mouth", "face", "mouth")
            .slot("foot_front", "foot_front", "foot")
            .slot("hat", "hat", look.helmet ? "helmet" : "")
            .slot("flash", "muzzle")
            .slot("sparks", "spark");
        // Alternatives for one slot are registered side by side and swapped by attach keys. "hurt"
        // repeats the body's offset of 80 so that the overlay lines up, and the four eye pictures
        // share one position so that the expression changes without a jump.
        const std::string d = "default";
        s.region(d, "foot_back", "foot").region(d, "foot_front", "foot")
            .region(d, "body", "body", 0, 80)
            .region(d, "glow", "hurt", 0, 80)
            .region(d, "eyes", "eyes").region(d, "eyes", "eyes_wide").region(d, "eyes", "eyes_closed")
            .region(d, "eyes", "eyes_hurt")
            .region(d, "mouth", "mouth", 8, -36).region(d, "mouth", "mouth_open", 8, -38)
            .region(d, "gun", "cannon", 20, 0).region(d, "gun", "cannon_charged", 20, 0)
            .region(d, "flash", "flash", 12, 0).region(d, "flash", "flash_big", 20, 0)
            .region(d, "sparks", "sparks");
        if (look.helmet)
            s.region(d, "hat", "helmet");
    }

    void jellyIdle(SkelBuilder& s, const std::string& name)
    {
        // The blink lasts 0.15 s, from 1.9 to 2.05 s, once in each 2.4 s pass. The small phase on
        // the face keeps it slightly out of step with the body.
        s.anim(name, 2.4f)
            .scale("body", wave2(2.4f, 1, 0.03f, 0, 1, -0.035f, 0))
            .translate("face", wave2(2.4f, 0, 0, 0, 0, 2.5f, 0.1f))
            .attach("eyes", {{0, "eyes"}, {1.9f, "eyes_closed"}, {2.05f, "eyes"}})
            .attach("mouth", {{0, "mouth"}});
    }

    // Each animation here keys eyes and mouth at time 0, so the expression of the previous one
    // does not linger. In the forward run a foot slides from -22 to 22 on the ground, then lifts
    // to 16 on its way back; the other foot does the same half a cycle later.
    void jellyBodyAnimations(SkelBuilder& s)
    {
        // The art faces left (-x): running forward leans the top that way (counter-clockwise).
        s.anim("Run Forward", 0.5f)
            .translate("move", {{0, 0, 0}, {0.125f, 0, 12}, {0.25f, 0, 0}, {0.375f, 0, 12}, {0.5f, 0, 0}})
            .rotate("body", {{0, 9}, {0.125f, 6}, {0.25f, 9}, {0.375f, 6}, {0.5f, 9}})
            .scale("body", {{0, 1.04f, 0.95f}, {0.125f, 0.97f, 1.04f}, {0.25f, 1.04f, 0.95f}, {0.375f, 0.97f, 1.04f},
                            {0.5f, 1.04f, 0.95f}})
            .translate("foot_front", {{0, -22, 0}, {0.25f, 22, 0}, {0.375f, 0, 16}, {0.5f, -22, 0}})
            .translate("foot_back", {{0, 22, 0}, {0.125f, 0, 16}, {0.25f, -22, 0}, {0.5f, 22, 0}})
            .attach("eyes", {{0, "eyes"}})
            .attach("mouth", {{0, "mouth_open"}});
        // The feet slide towards the front while on the ground, the opposite of the forward run,
        // and the body leans the other way.
        s.anim("Run Backwards", 0.6f)
            .translate("move", {{0, 0, 0}, {0.15f, 0, 9}, {0.3f, 0, 0}, {0.45f, 0, 9}, {0.6f, 0, 0}})
            .rotate("body", {{0, -7}, {0.15f, -4}, {0.3f, -7}, {0.45f, -4}, {0.6f, -7}})
            .translate("foot_front", {{0, 20, 0}, {0.3f, -20, 0}, {0.45f, 0, 14}, {0.6f, 20, 0}})
            .translate("foot_back", {{0, -20, 0}, {0.15f, 0, 14}, {0.3f, 20, 0}, {0.6f, -20, 0}})
            .attach("eyes", {{0, "eyes_wide"}})
            .attach("mouth", {{0, "mouth"}});
        // The body stretches while single keys hold the feet 16 units up and tilted for the whole
        // jump; "Falling" widens the body instead and lets the feet swing in opposite directions.
        s.anim("Jump", 0.6f)
            .scale("body", wave2(0.6f, 0.88f, 0.02f, 0, 1.14f, -0.03f, 0, 6))
            .translate("foot_front", {{0, 6, 16}})
            .translate("foot_back", {{0, -6, 16}})
            .rotate("foot_front", {{0, -25}})
            .rotate("foot_back", {{0, 25}})
            .attach("eyes", {{0, "eyes_wide"}})
            .attach("mouth", {{0, "mouth_open"}});
        s.anim("Falling", 0.5f)
            .scale("body", wave2(0.5f, 1.1f, 0.03f, 0, 0.93f, -0.03f, 0, 6))
            .translate("face", {{0, 0, 8}})
            .translate("foot_front", {{0, -8, -8}})
            .translate("foot_back", {{0, 8, -8}})
            .rotate("foot_front", wave(0.5f, 0, 20, 0, 6))
            .rotate("foot_back", wave(0.5f, 0, -20, 0, 6))
            .attach("eyes", {{0, "eyes_wide"}})
            .attach("mouth", {{0, "mouth_open"}});
        // The kick goes towards +x, away from the side the creature faces.
        s.anim("Shot", 0.35f)
            .translate("move", {{0, 0, 0}, {0.08f, 10, 0}, {0.35f, 0, 0}})
            .scale("body", {{0, 1, 1}, {0.08f, 1.12f, 0.9f}, {0.2f, 0.97f, 1.03f}, {0.35f, 1, 1}})
            .attach("eyes", {{0, "eyes"}})
            .attach("mouth", {{0, "mouth"}});
        // The shake fades from 12 to 8 units and ends at 0.3 s. The normal eyes return at 0.5 s,
        // before the animation ends.
        s.anim("Damage", 0.6f)
            .translate("move", {{0, 0, 0}, {0.05f, 12, 0}, {0.1f, -12, 0}, {0.15f, 8, 0}, {0.2f, -8, 0}, {0.3f, 0, 0}})
            .rotate("body", {{0, 0}, {0.1f, -8}, {0.2f, 6}, {0.35f, 0}})
            .scale("body", {{0, 1.1f, 0.9f}, {0.3f, 1, 1}})
            .attach("eyes", {{0, "eyes_hurt"}, {0.5f, "eyes"}})
            .attach("mouth", {{0, "mouth_open"}});
        // The last keys are at 1.0 s, so the flattened pose holds for the final 0.2 s. It is not
        // brought back to normal.
        s.anim("death", 1.2f)
            .scale("body", {{0, 1, 1}, {0.2f, 0.9f, 1.1f}, {1.0f, 1.45f, 0.25f}})
            .translate("foot_front", {{0, 0, 0}, {1.0f, -24, -4}})
            .translate("foot_back", {{0, 0, 0}, {1.0f, 24, -4}})
            .attach("eyes", {{0, "eyes_hurt"}, {0.6f, "eyes_closed"}})
            .attach("mouth", {{0, "mouth_open"}, {0.6f, nullptr}});
        // The full turn is split into quarter turns because a runtime that takes the shorter way
        // between two angles would see no movement between 0 and -360.
        s.anim("Recharge", 0.8f)
            .scale("body", wave2(0.8f, 1.02f, 0.04f, 0, 1.02f, 0.04f, 0, 8))
            .rotate("spark", {{0, 0}, {0.2f, -90}, {0.4f, -180}, {0.6f, -270}, {0.8f, -360}})
            .attach("sparks", {{0, "sparks"}})
            .attach("eyes", {{0, "eyes_closed"}})
            .attach("mouth", {{0, "mouth"}});
    }

    void jellyAimShot(SkelBuilder& s, const std::string& name, const char* cannon, float duration)
    {
        // A length of 0.55 fires at once, while 1.38 fires at about 0.99 s. The latest key is fire
        // + 0.3, about 1.29 s here, and it fits inside the animation for lengths from about 1.08 s
        // up.
        const float fire = duration > 1 ? duration * 0.72f : 0.0f;  // a charged shot fires late
        AnimBuilder a = s.anim(name, duration);
        // The gun slot is empty in the setup pose, so this key is what makes the cannon appear.
        a.attach("gun", {{0, cannon}});
        // The second zero key at fire holds the gun still until the shot; without it the gun would
        // creep backwards from time 0. Recoil is negative x because the barrel points along the
        // bone's positive x.
        if (fire > 0)
            a.scale("gun", {{0, 1, 1}, {fire, 1.15f, 1.2f}, {fire + 0.1f, 1, 1}})
                .translate("gun", {{0, 0, 0}, {fire, 0, 0}, {fire + 0.06f, -16, 0}, {fire + 0.3f, 0, 0}})
                .attach("flash", {{0, nullptr}, {fire, "flash_big"}, {fire + 0.2f, nullptr}});
        else
            a.translate("gun", {{0, 0, 0}, {0.06f, -14, 0}, {0.25f, 0, 0}})
                .attach("flash", {{0, "flash"}, {0.1f, nullptr}});
    }
}
