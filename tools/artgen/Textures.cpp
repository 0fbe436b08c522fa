/*
 * Paints procedural material surfaces and metal trim straight onto a cairo canvas. Wood, stone and
 * brushed metal clip to their rectangle, lay a ground colour over it and add random detail from a
 * generator seeded by the caller, so the order of the draws is part of the look. Detail may start
 * outside the rectangle because the clip cuts it off. Rivets and bevels use no randomness and are
 * lit from the top left.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rng.h"
#include "Shapes.h"

namespace artgen {

void woodGrain(Canvas& c, Rect a, Rgb base, std::uint32_t seed, bool vertical, double lineSpacing) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    cairo_save(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_clip(cr);
    const double across = vertical ? a.w : a.h;
    const double along = vertical ? a.h : a.w;
    // Banded base colour across the grain.
    {
        cairo_pattern_t* p = vertical ? cairo_pattern_create_linear(a.x, 0, a.x + a.w, 0)
                                      : cairo_pattern_create_linear(0, a.y, 0, a.y + a.h);
        // At least two bands, which also keeps the division below away from zero. A board 70
        // across gets 5 bands and so 6 colour stops, each a random tone between slightly darker
        // and slightly lighter than the base.
        const int bands = std::max(2, static_cast<int>(across / 14));
        for (int i = 0; i <= bands; ++i) {
            const Rgb tone = mix(darker(base, 0.12), lighter(base, 0.10), rng.uniform(0, 1));
            cairo_pattern_add_color_stop_rgb(p, static_cast<double>(i) / bands, tone.r, tone.g, tone.b);
        }
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // Grain lines.
    const int lines = static_cast<int>(across / lineSpacing);
    for (int i = 0; i < lines; ++i) {
        const double pos = (i + rng.uniform(0.1, 0.9)) * across / lines;
        const double amp = rng.uniform(0.4, 2.2), freq = rng.uniform(0.015, 0.045),
                     phase = rng.uniform(0, 6.28);
        cairo_new_path(cr);
        for (double t = -4; t <= along + 4; t += 6) {
            // A slow wave plus a weaker one about three times as fast, so the wobble does not look
            // like a plain sine. The line strays at most 2.8 from its position: 2.2 from the first
            // wave and 0.6 from the second.
            const double off =
                pos + amp * std::sin(t * freq + phase) + 0.6 * std::sin(t * freq * 3.1 + phase * 1.7);
            const double x = vertical ? a.x + off : a.x + t;
            const double y = vertical ? a.y + t : a.y + off;
            if (t <= -4) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        setColour(cr, darker(base, 0.45), rng.uniform(0.12, 0.32));
        cairo_set_line_width(cr, rng.uniform(0.6, 1.3));
        cairo_stroke(cr);
    }
    // A knot or two on larger boards.
    const int knots = static_cast<int>(across * along / 9000.0);
    // The area sets the number of chances, not of knots: a 200 by 100 board has two, and each is
    // taken about one time in three.
    for (int k = 0; k < knots; ++k) {
        if (rng.below(3) != 0) continue;
        const double kx = a.x + rng.uniform(0.2, 0.8) * a.w, ky = a.y + rng.uniform(0.15, 0.85) * a.h;
        const double rx = vertical ? 2.5 : 6.0, ry = vertical ? 6.0 : 2.5;
        // Rings go from the outermost inwards and get stronger, from 0.18 opacity at ring 3 to
        // 0.38 at ring 1, so the knot darkens towards its filled heart. The ellipse is stretched
        // along the grain.
        for (int ring = 3; ring >= 1; --ring) {
            ellipse(cr, kx, ky, rx * ring * 0.7, ry * ring * 0.7);
            setColour(cr, darker(base, 0.5), 0.18 + 0.1 * (3 - ring));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        ellipse(cr, kx, ky, rx * 0.5, ry * 0.5);
        setColour(cr, darker(base, 0.55), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void stoneBlocks(Canvas& c, Rect a, double rowHeight, Rgb base, std::uint32_t seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    cairo_save(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_clip(cr);
    // The whole area is painted as mortar first; the joints are simply what the blocks leave
    // uncovered.
    setColour(cr, darker(base, 0.45));  // mortar
    cairo_paint(cr);
    const double gap = 2.0;
    int row = 0;
    // The row height has to be above zero: this loop advances by it, and the block widths in the
    // inner loop are multiples of it.
    for (double y = a.y; y < a.y + a.h; y += rowHeight, ++row) {
        // Rows start at or left of the edge, and odd rows start further out, which keeps the
        // upright joints of neighbouring rows from lining up at the left. The clip trims the part
        // that sticks out.
        double x = a.x - (row % 2 ? rng.uniform(20, 50) : rng.uniform(0, 15));
        while (x < a.x + a.w) {
            const double w = rng.uniform(rowHeight * 1.4, rowHeight * 2.6);
            // Half the gap is taken from every side, so two neighbouring blocks together leave a
            // joint of the full 2.
            const Rect b{x + gap / 2, y + gap / 2, w - gap, rowHeight - gap};
            const Rgb tone = mix(darker(base, 0.10), lighter(base, 0.10), rng.uniform(0, 1));
            roundedRect(cr, b.x, b.y, b.w, b.h, 2.5);
            {
                Gradient g = Gradient::linear(b.x, b.y, b.x + b.w * 0.3, b.y + b.h,
                                              {{0, lighter(tone, 0.08)}, {1, darker(tone, 0.08)}});
                g.use(cr);
                cairo_fill(cr);
            }
            // Lit top edge, shaded bottom edge.
            setColour(cr, pal::white, 0.22);
            cairo_rectangle(cr, b.x + 1, b.y, b.w - 2, 1.5);
            cairo_fill(cr);
            setColour(cr, pal::ink, 0.22);
            cairo_rectangle(cr, b.x + 1, b.y + b.h - 2, b.w - 2, 2);
            cairo_fill(cr);
            // A few pits and a hairline crack now and then keep the wall from looking printed.
            const int pits = rng.below(4);
            for (int p = 0; p < pits; ++p) {
                circle(cr, b.x + rng.uniform(4, b.w - 4), b.y + rng.uniform(4, b.h - 4),
                       rng.uniform(0.6, 1.5));
                setColour(cr, darker(tone, 0.35), 0.5);
                cairo_fill(cr);
            }
            if (rng.below(6) == 0) {
                double cx = b.x + rng.uniform(6, b.w - 6), cy = b.y + 2;
                cairo_move_to(cr, cx, cy);
                // The crack wanders sideways while always moving down, and stops at the first
                // point at or past four fifths of the block's height.
                while (cy < b.y + b.h * 0.8) {
                    cx += rng.uniform(-3, 3);
                    cy += rng.uniform(3, 6);
                    cairo_line_to(cr, cx, cy);
                }
                setColour(cr, darker(tone, 0.4), 0.55);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
            x += w;
        }
    }
    cairo_restore(cr);
}

void brushedMetal(Canvas& c, Rect a, Rgb base, std::uint32_t seed, bool vertical) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    cairo_save(cr);
    cairo_rectangle(cr, a.x, a.y, a.w, a.h);
    cairo_clip(cr);
    {
        Gradient g = vertical ? Gradient::linear(a.x, 0, a.x + a.w, 0,
                                                 {{0, darker(base, 0.18)},
                                                  {0.35, lighter(base, 0.12)},
                                                  {0.55, base},
                                                  {1, darker(base, 0.22)}})
                              : Gradient::linear(0, a.y, 0, a.y + a.h,
                                                 {{0, lighter(base, 0.10)},
                                                  {0.4, lighter(base, 0.18)},
                                                  {0.6, base},
                                                  {1, darker(base, 0.22)}});
        g.use(cr);
        cairo_paint(cr);
    }
    const double across = vertical ? a.w : a.h;
    const int strokes = static_cast<int>(across / 3);
    cairo_set_line_width(cr, 0.7);
    for (int i = 0; i < strokes; ++i) {
        // Strokes fall anywhere across the sheet and may overlap. At 3 to 8 percent opacity, a
        // light or dark one only tints the gradient below.
        const double p = rng.uniform(0, across);
        const bool light = rng.below(2) == 0;
        setColour(cr, light ? pal::white : pal::ink, rng.uniform(0.03, 0.08));
        if (vertical) {
            cairo_move_to(cr, a.x + p, a.y);
            cairo_line_to(cr, a.x + p, a.y + a.h);
        } else {
            cairo_move_to(cr, a.x, a.y + p);
            cairo_line_to(cr, a.x + a.w, a.y + p);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void rivet(Canvas& c, double cx, double cy, double r, Rgb base) {
    cairo_t* cr = c.cr();
    // The cast shadow is drawn first, slightly larger and shifted down and right, so that only a
    // crescent of it shows past the head.
    circle(cr, cx + r * 0.25, cy + r * 0.35, r * 1.1);
    setColour(cr, pal::ink, 0.35);
    cairo_fill(cr);
    circle(cr, cx, cy, r);
    // The gradient starts from a point up and left of the centre, which puts the highlight on the
    // lit side. For a radius of 10 that is 3.5 left and 4 up, still inside the head.
    Gradient g = Gradient::radial2(cx - r * 0.35, cy - r * 0.4, 0, cx, cy, r,
                                   {{0, lighter(base, 0.7)}, {0.6, base}, {1, darker(base, 0.45)}});
    g.use(cr);
    cairo_fill(cr);
}

void bevel(Canvas& c, Rect r, double radius, double width, bool raised, double strength) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    roundedRect(cr, r.x, r.y, r.w, r.h, radius);
    roundedRect(cr, r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width,
                std::max(0.0, radius - width));
    // With two nested outlines in one path, the even-odd rule keeps only the ring between them as
    // the clip. The winding rule is set back before the sides are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Light comes from the top left: those two sides of the ring are lit, the other two shaded.
    const double lit = 0.35 * strength, shade = 0.42 * strength;
    const double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, d = width;
    // The top and left sides form one L-shaped polygon, cut diagonally at the top right and bottom
    // left corners, where it meets the polygon of the other two sides. The clip rounds its
    // corners.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_line_to(cr, x0 + d, y0 + d);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_line_to(cr, x0, y1);
    cairo_close_path(cr);
    setColour(cr, raised ? pal::white : pal::ink, raised ? lit : shade);
    cairo_fill(cr);
    cairo_move_to(cr, x1, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x0 + d, y1 - d);
    cairo_line_to(cr, x1 - d, y1 - d);
    cairo_line_to(cr, x1 - d, y0 + d);
    cairo_close_path(cr);
    // A sunk bevel swaps the colours, and its light side is weaker: at full strength 0.245 instead
    // of the 0.35 used for a raised one.
    setColour(cr, raised ? pal::ink : pal::white, raised ? shade : lit * 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
