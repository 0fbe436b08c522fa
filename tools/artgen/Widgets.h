#pragma once

#include <cstdint>
#include <string_view>

#include "Canvas.h"
#include "Font.h"
#include "Palette.h"

namespace artgen {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The night-sky backdrop shared by the splash, menus and closing picture: gradient, glow, rays, stars, hills.
// On a canvas `reachX`/`reachY` wider and taller on each side than the design (its origin
// moved to the design's corner), the same sky goes on past the design edge: what lies
// inside the design is drawn as on a canvas of the design size, with more stars outside.
void skyBackdrop(Canvas& canvas, std::uint32_t seed, double glowX, double glowY, bool hills,
                 double reachX = 0, double reachY = 0);

// Scatters twinkles over the given area, skipping the `keepClear` rectangle.
void scatterStars(Canvas& canvas, std::uint32_t seed, Rect area, int count, Rect keepClear);

// A glossy candy-style button with a darker lip below its face; returns the face, where the label goes.
struct ButtonLook {
    Rgb base = pal::orange;
    double radius = 16;
    double lip = 5;
    bool pressed = false;
};
Rect candyButton(Canvas& canvas, Rect bounds, const ButtonLook& look);

// A folded ribbon banner across (cx, cy); returns the band where its text goes.
Rect ribbon(Canvas& canvas, double cx, double cy, double w, double h, Rgb colour);

// The letter wheel: a drum with ridged ends and a light face centred at (faceCx, faceCy) of the 44x60 design,
// drawn into `bounds` scaled from that design size. An empty letter leaves the face blank.
void letterDrum(Canvas& canvas, Rect bounds, Rgb rim, const Font* font, std::string_view letter,
                double letterSize = 34);

// A soft pool of light, e.g. from a lamp, torch or trophy.
void lightPool(Canvas& c, double cx, double cy, double r, Rgb colour, double strength);

// A padlock centred on (cx, cy), `size` tall.
void padlock(Canvas& canvas, double cx, double cy, double size, Rgb body);

}  // namespace artgen
