#pragma once

#include <cstdint>

namespace artgen {

// Colours are kept as doubles because cairo takes them that way.
struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFFu) / 255.0, ((v >> 8) & 0xFFu) / 255.0, (v & 0xFFu) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb lighter(Rgb c, double t) { return mix(c, {1.0, 1.0, 1.0}, t); }
constexpr Rgb darker(Rgb c, double t) { return mix(c, {0.0, 0.0, 0.0}, t); }

// One palette for the whole game, so every screen feels like the same product.
namespace pal {
inline constexpr Rgb white = hex(0xFFFFFF);
inline constexpr Rgb cream = hex(0xFFF3D6);
inline constexpr Rgb ink = hex(0x2B1A10);    // warm near-black used for outlines
inline constexpr Rgb night = hex(0x1E1640);  // deep indigo sky
inline constexpr Rgb dusk = hex(0x3B2872);
inline constexpr Rgb violet = hex(0x7A4CC2);
inline constexpr Rgb plum = hex(0x5A2E8C);
inline constexpr Rgb gold = hex(0xFFC83A);
inline constexpr Rgb orange = hex(0xFF8C2B);
inline constexpr Rgb coral = hex(0xFF5C6C);
inline constexpr Rgb teal = hex(0x1FC2AE);
inline constexpr Rgb sky = hex(0x3EA6F2);
inline constexpr Rgb leaf = hex(0x6BC94A);
inline constexpr Rgb letterRed = hex(0xD7262E);  // the colour the game draws wheel letters in

// Wooden set.
inline constexpr Rgb woodLight = hex(0xD39A5A);
inline constexpr Rgb wood = hex(0xA0652F);
inline constexpr Rgb woodDark = hex(0x5E3517);
inline constexpr Rgb plaster = hex(0xF2D9B4);
inline constexpr Rgb brass = hex(0xE8B64A);

// Stone temple set.
inline constexpr Rgb sand = hex(0xDCC28E);
inline constexpr Rgb stone = hex(0xAE946A);
inline constexpr Rgb stoneDark = hex(0x6A573C);
inline constexpr Rgb moss = hex(0x5E9444);
inline constexpr Rgb jungle = hex(0x1F4D3A);

// Metal set.
inline constexpr Rgb steelLight = hex(0xC5D1DC);
inline constexpr Rgb steel = hex(0x71808F);
inline constexpr Rgb steelDark = hex(0x2E3946);
inline constexpr Rgb neon = hex(0x45EEFF);
inline constexpr Rgb hazard = hex(0xF5C218);

// Riddle board.
inline constexpr Rgb slate = hex(0x23463F);
inline constexpr Rgb slateLight = hex(0x2F5C52);
}  // namespace pal

}  // namespace artgen
