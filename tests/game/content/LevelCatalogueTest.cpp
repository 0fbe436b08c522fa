/*
 * Pins facts of the level table that a mistyped record would break: lookup by number, how often
 * each background is used, the records that differ from the rest and the exact blanks of some
 * riddles. Records are reached through findLevel or by walking kLevels; no engine or scene takes
 * part.
 */
#include "game/content/CatalogueChecks.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using game::findLevel;
using game::kLevels;

namespace {

TEST(LevelCatalogue, LookupGivesTheRecordOfItsNumberOnly) {
    for (int n = 1; n <= 64; ++n) {
        ASSERT_NE(findLevel(n), nullptr);
        EXPECT_EQ(findLevel(n)->number, n);
    }
    for (int n : {0, 65, -1, 1000}) EXPECT_EQ(findLevel(n), nullptr) << n;
}

TEST(LevelCatalogue, ArtSetsAreUsedAsTheTableSays) {
    std::map<std::string_view, int> uses;
    // The three counts below add up to 64, one background for each number from 1 to 64. A path
    // that no record uses would read as 0, since operator[] inserts it.
    for (const auto& l : kLevels) ++uses[l.backgroundImage];
    EXPECT_EQ(uses["Level1to20/bg5.png"], 31);
    EXPECT_EQ(uses["Level1to20/bg2.png"], 16);
    EXPECT_EQ(uses["Level1to20/bg3.png"], 17);
}

TEST(LevelCatalogue, RecordsThatLeaveTheCommonCase) {
    EXPECT_EQ(findLevel(8)->answer, "PENCIL");
    ASSERT_EQ(findLevel(8)->alternativeAnswers.size(), 1u);
    EXPECT_EQ(findLevel(8)->alternativeAnswers[0], "CANDLE");
    EXPECT_FLOAT_EQ(findLevel(13)->wheelRowStart, 0.6f);
    const auto* l43 = findLevel(43);
    EXPECT_EQ(l43->initialLetters, "ABCDFGHI");
    EXPECT_EQ(std::vector<int>(l43->wheelSlots.begin(), l43->wheelSlots.end()),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    for (int n : {7, 55, 61}) EXPECT_EQ(findLevel(n)->initialLetters, "A") << n;
    EXPECT_EQ(findLevel(36)->answer, "AU");
}

TEST(LevelCatalogue, RiddlesKeepTheirBlanks) {
    struct Case {
        int level;
        std::size_t length;
        int trailingBlanks;
    };
    const Case cases[] = {{1, 124, 1}, {32, 127, 1}, {48, 15, 1}, {49, 57, 0},
                          {51, 53, 2}, {52, 73, 3},  {54, 31, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string_view r = findLevel(c.level)->riddle;
        EXPECT_EQ(r.size(), c.length);
        // Index of the last character that is not a blank. Level 52 has 73 characters and three
        // trailing blanks, so this is 69 and 73 - 1 - 69 gives 3.
        const auto last = r.find_last_not_of(' ');
        EXPECT_EQ(int(r.size() - 1 - last), c.trailingBlanks);
    }
}

TEST(LevelCatalogue, RepeatedAnswersStaySeparateLevels) {
    const auto& a = *findLevel(47);
    const auto& b = *findLevel(60);
    EXPECT_EQ(a.riddle, b.riddle);
    EXPECT_EQ(a.answer, b.answer);
    EXPECT_EQ(a.backgroundImage, b.backgroundImage);
    EXPECT_NE(findLevel(6)->riddle, findLevel(54)->riddle);
    EXPECT_NE(findLevel(6)->backgroundImage, findLevel(54)->backgroundImage);
}

}  // namespace
