/*
 * Paints the menu screen with its title, wheels and riddle emblem, and the separate button
 * pictures that belong to it, each written through ctx.out. The background is layered back to
 * front, so later shapes cover earlier ones, and its backdrop is then repeated on a wider canvas
 * for the surround. Buttons follow one pattern: candyButton draws the body and returns the face
 * rectangle, and the label or symbol is placed relative to that face. The two states of a button
 * come from one function and a flag, so both pictures keep the same canvas size.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "Art.h"
#include "Shadow.h"
#include "Shapes.h"
#include "Surround.h"
#include "TextArt.h"
#include "Widgets.h"

namespace artgen {

namespace {

// Outline and shadow drop grow with the letters: at size 70 the outline is 4.9 and the drop 5.6.
// The blur stays at 9 whatever the size, so riddleBadge lowers it for its smaller question mark.
TextStyle titleStyle(double size) {
    TextStyle s;
    s.size = size;
    s.top = hex(0xFFF1A6);
    s.bottom = pal::orange;
    s.outline = pal::ink;
    s.outlineWidth = size * 0.07;
    s.shadowOpacity = 0.55;
    s.shadowDy = size * 0.08;
    s.shadowBlur = 9;
    s.shine = 0.55;
    return s;
}

// A gold medallion with a question mark, the riddle emblem on the right of the menu.
void riddleBadge(Canvas& c, const Font& font, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    {
        // The glow reaches zero opacity at r * 2.0, the radius of the circle it fills, so no rim
        // shows; with r = 50 it fades from 25 out to 100.
        Gradient g = Gradient::radial(cx, cy, r * 0.5, r * 2.0, {{0, pal::gold, 0.45}, {1, pal::gold, 0.0}});
        g.use(cr);
        circle(cr, cx, cy, r * 2.0);
        cairo_fill(cr);
    }
    softShadow(
        c, [&](cairo_t* k) { circle(k, cx, cy, r); }, 0, 5, 10, pal::ink, 0.5);
    // Scalloped rim like a seal.
    star(cr, cx, cy, r, r * 0.9, 24, 0);
    {
        Gradient g = Gradient::linear(0, cy - r, 0, cy + r, {{0, hex(0xFFE07A)}, {1, hex(0xD9811C)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, pal::ink, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.74);
    {
        // The inner circle sits up and to the left of the badge's centre, which moves the bright
        // spot there. The outer one, at r * 0.8, is larger than the r * 0.74 disc, so the gradient
        // covers the whole disc.
        Gradient g = Gradient::radial2(cx - r * 0.25, cy - r * 0.3, 2, cx, cy, r * 0.8,
                                       {{0, hex(0x8E5BE0)}, {1, hex(0x3B2178)}});
        g.use(cr);
        cairo_fill_preserve(cr);
    }
    setColour(cr, hex(0xFFF1A6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle q = titleStyle(r * 1.05);
    q.shadowBlur = 5;
    drawTextMiddle(c, font, "?", cx, cy, q);
    gloss(cr, cx - r * 0.55, cy - r * 0.7, r * 1.1, r * 0.55, r * 0.3, 0.35);
}

void menuBackground(ArtContext& ctx) {
    Canvas c = ctx.out.canvas(800, 480);
    skyBackdrop(c, 0xC0FFEEu, 380, 210, true);
    cairo_t* cr = c.cr();

    drawText(c, ctx.sans, "Riddle Wheels", 400, 112, titleStyle(70));
    const Rect band = ribbon(c, 400, 152, 380, 32, pal::coral);
    TextStyle sub;
    sub.size = 17;
    sub.top = pal::white;
    sub.bottom = pal::cream;
    sub.outline = darker(pal::coral, 0.6);
    sub.outlineWidth = 1.6;
    drawTextMiddle(c, ctx.sans, "Spin the letters, solve the riddle!", band.cx(), band.cy(), sub);

    // Three wheels on the left spell the question every riddle asks.
    const char* word[] = {"W", "H", "Y"};
    for (int i = 0; i < 3; ++i) {
        // The wheels start at x = 40, 102 and 164; being 57 wide, they leave gaps of 5. The middle
        // one is lifted from 262 to 254.
        const double x = 40 + i * 62, y = 262 + (i == 1 ? -8 : 0);
        cairo_save(cr);
        softShadow(
            c, [&](cairo_t* k) { roundedRect(k, x + 2, y + 6, 57, 78, 9); }, 0, 4, 9, pal::ink, 0.55);
        cairo_restore(cr);
        letterDrum(c, {x, y, 57, 78}, i == 1 ? pal::teal : pal::orange, &ctx.sans, word[i], 28);
    }
    riddleBadge(c, ctx.sans, 662, 262, 50);
    ctx.out.png("Image/mainpage.png", c);
    {
        Canvas wide = surroundCanvas(ctx);
        skyBackdrop(wide, 0xC0FFEEu, 380, 210, true, surroundReachX, surroundReachY);
        writeSurround(ctx, wide, "Image/mainpage");
    }
}

void playButton(ArtContext& ctx, bool pressed) {
    Canvas c = ctx.out.canvas(160, 64);
    ButtonLook look;
    look.base = pal::orange;
    look.radius = 24;
    look.lip = 6;
    look.pressed = pressed;
    const Rect face = candyButton(c, {3, 2, 154, 58}, look);
    TextStyle s;
    s.size = 30;
    s.top = pal::white;
    s.bottom = hex(0xFFF0C8);
    s.outline = hex(0x7A3405);
    s.outlineWidth = 2.6;
    s.shadowOpacity = 0.4;
    s.shadowDy = 2;
    s.shadowBlur = 3;
    const double textW = ctx.sans.measure("PLAY", s.size);
    const double icon = 20, gap = 9;
    // Centres the icon, gap and word as one group. With a word 80 wide the group is 109, so it
    // starts 54.5 left of the face's centre and the word is centred 14.5 right of it.
    const double left = face.cx() - (icon + gap + textW) / 2;
    cairo_t* cr = c.cr();
    // A rounded play triangle ahead of the word.
    const double ty = face.cy(), tx = left;
    auto triangle = [&](cairo_t* k) {
        cairo_move_to(k, tx + 2, ty - 10);
        cairo_line_to(k, tx + icon, ty);
        cairo_line_to(k, tx + 2, ty + 10);
        cairo_close_path(k);
    };
    triangle(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, s.outline);
    cairo_set_line_width(cr, 5);
    // The outline is stroked before the fill, so the white covers its inner half and 2.5 of the 5
    // units stay visible around the triangle.
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_fill(cr);
    drawTextMiddle(c, ctx.sans, "PLAY", left + icon + gap + textW / 2, face.cy(), s);
    if (pressed) {
        // Pressed buttons sit in the shade of the finger.
        roundedRect(cr, face.x, face.y, face.w, face.h, look.radius);
        // Comes after the label, so the 12 percent tint darkens the icon and word along with the
        // face.
        setColour(cr, pal::ink, 0.12);
        cairo_fill(cr);
    }
    ctx.out.png(pressed ? "Image/play2.png" : "Image/play1.png", c);
}

void smallButton(ArtContext& ctx, const char* label, Rgb colour, const char* file) {
    Canvas c = ctx.out.canvas(150, 48);
    ButtonLook look;
    look.base = colour;
    look.radius = 18;
    look.lip = 5;
    const Rect face = candyButton(c, {3, 2, 144, 43}, look);
    TextStyle s;
    s.size = 19;
    s.top = pal::white;
    s.bottom = pal::cream;
    s.outline = darker(colour, 0.6);
    s.outlineWidth = 2;
    s.shadowOpacity = 0.35;
    s.shadowDy = 1.5;
    s.shadowBlur = 2;
    drawTextMiddle(c, ctx.sans, label, face.cx(), face.cy(), s);
    ctx.out.png(file, c);
}

// The sound switch of the menu's corner: a round button with a speaker, sounding (two arcs of
// waves) when on, crossed out when off.
void speakerButton(ArtContext& ctx, bool on) {
    Canvas c = ctx.out.canvas(52, 52);
    ButtonLook look;
    look.base = on ? hex(0x2D8FD5) : hex(0x7D8590);
    look.radius = 22;
    look.lip = 4;
    const Rect face = candyButton(c, {2, 2, 48, 46}, look);
    cairo_t* cr = c.cr();
    // x is set 9 left of centre because the symbol grows to the right: the speaker spans x - 7 to
    // x + 6, while the outer wave reaches x + 19.5 and the cross x + 22.
    const double x = face.cx() - 9, y = face.cy();
    cairo_move_to(cr, x - 7, y - 5);
    cairo_line_to(cr, x - 1, y - 5);
    cairo_line_to(cr, x + 6, y - 11);
    cairo_line_to(cr, x + 6, y + 11);
    cairo_line_to(cr, x - 1, y + 5);
    cairo_line_to(cr, x - 7, y + 5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, darker(look.base, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, pal::white);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.6);
    if (on) {
        for (double r : {7.0, 12.5}) {
            // Without a new sub-path, cairo would join the end of the first arc to the start of
            // the second with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 7, y, r, -0.9, 0.9);
        }
    } else {
        cairo_move_to(cr, x + 11, y - 6);
        cairo_line_to(cr, x + 22, y + 6);
        cairo_move_to(cr, x + 22, y - 6);
        cairo_line_to(cr, x + 11, y + 6);
    }
    setColour(cr, pal::white);
    cairo_stroke(cr);
    ctx.out.png(on ? "Image/soundOn.png" : "Image/soundOff.png", c);
}

}  // namespace

void makeMainMenu(ArtContext& ctx) {
    menuBackground(ctx);
    playButton(ctx, false);
    playButton(ctx, true);
    smallButton(ctx, "More Games", hex(0x17A897), "Image/more.png");
    smallButton(ctx, "Privacy", hex(0x6E45B8), "Image/ppBtn.png");
    speakerButton(ctx, true);
    speakerButton(ctx, false);
}

}  // namespace artgen
