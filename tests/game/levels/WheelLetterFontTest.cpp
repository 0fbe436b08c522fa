#include "engine/text/TrueTypeFont.h"
#include "game/content/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The shipped face is cut down to the wheel letters: every letter a wheel can show must
// still be in it, or that wheel would show the missing-glyph box.
TEST(WheelLetterFont, DrawsEveryLetterAWheelCanShow) {
    std::string error;
    const auto font =
        engine::TrueTypeFont::open(std::filesystem::path(RIDDLE_SOURCE_ASSETS) / "arial.ttf", 34, &error);
    ASSERT_TRUE(font) << error;
    // Wheels start on their level's letters and turn through A to Z, by taps, steps or keys;
    // the answers are what they must spell.
    std::set<char> shown;
    for (char c = 'A'; c <= 'Z'; ++c) shown.insert(c);
    for (const game::LevelSpec& level : game::kLevels) {
        shown.insert(level.initialLetters.begin(), level.initialLetters.end());
        shown.insert(level.answer.begin(), level.answer.end());
        for (std::string_view alternative : level.alternativeAnswers)
            shown.insert(alternative.begin(), alternative.end());
    }
    for (char c : shown) {
        EXPECT_TRUE(font->hasGlyph(char32_t(c))) << "no glyph for '" << c << "'";
        EXPECT_GT(font->measure(std::string(1, c)).width, 0) << c;
    }
    EXPECT_FALSE(font->hasGlyph(U'\u263A')) << "the check tells a missing glyph";
}

}  // namespace
