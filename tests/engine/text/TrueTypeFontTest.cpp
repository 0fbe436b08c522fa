/*
 * Checks loading TrueType fonts, measuring text and rastering it. The damage tests patch the bytes
 * of an installed font or open ready-made damaged files, and expect a refusal with a reason or,
 * for a bad character mapping, the missing glyph. fontBytes() reads the file anew on each call, so
 * a test may spoil its copy. The remaining tests use the sound font and look at size limits, pixel
 * values and the texts for which render() gives no picture.
 */
#include "engine/text/TrueTypeFont.h"

#include "engine/image/Image.h"
#include "engine/storage/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Bytes fontBytes() {
    std::string error;
    auto bytes = engine::readFileBytes(kFontFile, 1u << 26, &error);
    if (!bytes) ADD_FAILURE() << error;
    return bytes ? *bytes : Bytes{};
}

// Font files store numbers with the highest byte first. The casts come before the shifts because a
// byte is promoted to int, where 0x80 << 24 would not fit.
std::uint32_t readU32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

void writeU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
}

// The table directory entry of `tag`, or 0 when the font has none.
std::size_t directoryEntry(const Bytes& font, const char* tag) {
    // The file starts with a 12-byte header, whose bytes 4 and 5 hold the table count, followed by
    // 16 bytes per table: tag, checksum, offset at +8 and length at +12. No entry can start before
    // 12, which frees 0 to mean none.
    const std::size_t count = std::size_t(font[4]) << 8 | font[5];
    for (std::size_t i = 0; i < count; ++i)
        if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    return 0;
}

TEST(TrueTypeFont, RefusesDamagedFontsBeforeTheRasteriserReadsThem) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    // The cut at 40 bytes falls inside the directory, after the header, one entry and 12 bytes of
    // the next. A length of 8 leaves hmtx room for two advance-and-bearing records of four bytes
    // each.
    const Case cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"truncatedDirectory", [](Bytes& f) { f.resize(40); }},
        {"truncatedTables", [](Bytes& f) { f.resize(f.size() / 2); }},
        {"notAFont", [](Bytes& f) { std::fill(f.begin(), f.begin() + 4, 'x'); }},
        {"tableOffsetPastTheEnd", [](Bytes& f) { writeU32(f, directoryEntry(f, "glyf") + 8, 0xFFFFFF00u); }},
        {"tableLengthPastTheEnd", [](Bytes& f) { writeU32(f, directoryEntry(f, "cmap") + 12, 0x7FFFFFFFu); }},
        {"noGlyphLocations", [](Bytes& f) { std::memcpy(&f[directoryEntry(f, "loca")], "xxxx", 4); }},
        {"glyphLocationPastTheGlyphTable",
         [](Bytes& f) {
             // Entries are taken as four bytes wide, so this overwrites the location of glyph 10.
             const std::size_t loca = readU32(f, directoryEntry(f, "loca") + 8);
             writeU32(f, loca + 4 * 10, 0x7FFFFFF0u);
         }},
        {"metricsShorterThanTheirCount", [](Bytes& f) { writeU32(f, directoryEntry(f, "hmtx") + 12, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes font = fontBytes();
        ASSERT_NE(directoryEntry(font, "loca"), 0u);
        c.damage(font);
        std::string error;
        EXPECT_EQ(engine::TrueTypeFont::fromBytes(std::move(font), 24, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// The damaged copies of the shipped font made by fuzz/truetype_mutants.py, with a word of the
// reason for the five patched by hand.
TEST(TrueTypeFont, RefusesEveryDamagedCopyOfTheShippedFontWithOneLine) {
    const std::map<std::string, std::string> kHandPatched = {
        {"hand-cmap-offsets-outside-the-file.ttf", "character map points outside"},
        {"hand-format4-segments-past-the-table.ttf", "segments run past"},
        {"hand-glyph-of-0x7fff-contours.ttf", "contours run past"},
        {"hand-end-points-past-the-glyph.ttf", "points run past"},
        {"hand-negative-advance.ttf", "negative advance"},
    };
    std::size_t fonts = 0, hand = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RIDDLE_TRUETYPE_MUTANTS)) {
        if (entry.path().extension() != ".ttf") continue;
        const std::string name = entry.path().filename();
        SCOPED_TRACE(name);
        ++fonts;
        std::string error;
        EXPECT_EQ(engine::TrueTypeFont::open(entry.path(), 24, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        if (const auto it = kHandPatched.find(name); it != kHandPatched.end()) {
            ++hand;
            EXPECT_NE(error.find(it->second), std::string::npos) << error;
        }
    }
    // Keeps the test from passing on an empty or partly filled folder. The number has to follow
    // when damaged copies are added or removed.
    EXPECT_EQ(fonts, 34u);
    EXPECT_EQ(hand, kHandPatched.size());
}

TEST(TrueTypeFont, ACharacterMappedToAGlyphTheFontLacksDrawsAsTheMissingGlyph) {
    Bytes font = fontBytes();
    const std::size_t cmap = readU32(font, directoryEntry(font, "cmap") + 8);
    const auto u16 = [&](std::size_t at) { return std::uint32_t(font[at]) << 8 | font[at + 1]; };
    // The full Unicode subtable the rasteriser reads: the group holding 'A' made to land past the glyphs.
    std::size_t map = 0;
    // Subtable records start 4 bytes into cmap and take 8 each: platform, encoding, and an offset
    // counted from the start of cmap.
    for (std::size_t i = 0; i < u16(cmap + 2); ++i)
        if (u16(cmap + 4 + 8 * i) == 3 && u16(cmap + 6 + 8 * i) == 10)
            map = cmap + readU32(font, cmap + 8 + 8 * i);
    ASSERT_EQ(u16(map), 12u);
    // Format 12 has a 16-byte header, then 12-byte groups in rising order: first character, last
    // character, glyph of the first. The loop stops at the first group ending at or after 'A', and
    // the assertion makes sure that it starts no later.
    std::size_t group = map + 16;
    while (readU32(font, group + 4) < 'A') group += 12;
    ASSERT_LE(readU32(font, group), std::uint32_t('A'));
    // A character's glyph is the group's first glyph plus its distance from the group's start, so
    // that distance is taken off to land 'A' on 0xFFF0. For a group starting at 32, 65520 - 33 =
    // 65487 would be written.
    writeU32(font, group + 8, 0xFFF0u - ('A' - readU32(font, group)));
    const auto damaged = engine::TrueTypeFont::fromBytes(font, 24);
    const auto sound = engine::TrueTypeFont::fromBytes(fontBytes(), 24);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->measure("A").width, sound->measure("\xF4\x8F\xBF\xBF").width);  // U+10FFFF: unmapped
    // Without this the check above would prove nothing, as both glyphs might be equally wide.
    EXPECT_NE(damaged->measure("A").width, sound->measure("A").width);
}

TEST(TrueTypeFont, RefusesSizesOutsideWhatAPictureCanHold) {
    for (const int size : {0, -3, engine::kMaxPictureSide + 1, 1 << 30}) {
        SCOPED_TRACE(size);
        std::string error;
        EXPECT_EQ(engine::TrueTypeFont::fromBytes(fontBytes(), size, &error), nullptr);
        EXPECT_NE(error.find("font size"), std::string::npos) << error;
    }
}

TEST(TrueTypeFont, RastersWhiteGlyphsWhoseCoverageIsTheirAlpha) {
    const auto font = engine::TrueTypeFont::fromBytes(fontBytes(), 34);
    ASSERT_NE(font, nullptr);
    const auto picture = font->render("H");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(float(picture->width()), font->measure("H").width);
    EXPECT_EQ(float(picture->height()), font->measure("H").height);
    int solid = 0, clear = 0, edge = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const std::uint8_t* p = picture->pixels().at(x, y);
            // The AND is 255 only if red, green and blue are each 255, which has to hold for
            // transparent pixels too.
            EXPECT_EQ(p[0] & p[1] & p[2], 255);
            (p[3] == 255 ? solid : p[3] == 0 ? clear : edge) += 1;
        }
    EXPECT_GT(solid, 100);  // the stems of a 34 px bold H
    EXPECT_GT(clear, solid / 4);
    EXPECT_GT(edge, 0);  // anti-aliased
    EXPECT_EQ(font->render(""), nullptr);
}

TEST(TrueTypeFont, RefusesATextWiderThanAPictureCanBe) {
    const auto font = engine::TrueTypeFont::fromBytes(fontBytes(), 200);
    ASSERT_NE(font, nullptr);
    const std::string longText(400, 'W');
    EXPECT_GT(font->measure(longText).width, float(engine::kMaxPictureSide));
    EXPECT_EQ(font->render(longText), nullptr);
}

}  // namespace
