/*
 * Holds the riddles as compile-time data, so no level record is loaded or parsed at run time. Each
 * makeLevel() call combines its own texts with the shared art sets, slot arrays and alternative
 * lists declared above the table, and findLevel() turns a level number into a pointer to the
 * finished record. The records hold only views and spans, so the arrays they point into must live
 * as long as the program, which namespace-scope constants do. The fields depend on each other:
 * answer, initial letters and slots have equal lengths, and the row start follows from the wheel
 * count. CatalogueChecks.h enforces these relations wherever it is compiled.
 */
#pragma once

#include "game/content/LevelSpec.h"

#include <array>
#include <string_view>

namespace game {

// makeLevel() copies the three views into the record, so a changed path here reaches every level
// that takes the set. The numbers in the file names need not agree: this set pairs left1 and
// right1 with bg5. The background path has a second use, as LevelLayer passes it to marginArtFor()
// to choose the margin art.
inline constexpr ArtSet kArtSetA{"Level1to20/left1.png", "Level1to20/right1.png", "Level1to20/bg5.png"};
// Levels name a set as a whole rather than three separate paths, which keeps a panel of one theme
// from meeting the background of another.
inline constexpr ArtSet kArtSetB{"Level1to20/left2.png", "Level1to20/right2.png", "Level1to20/bg2.png"};
// A further set must also be added to the list in isOneArtSet(), which names the sets one by one;
// otherwise the first level using it fails the build.
inline constexpr ArtSet kArtSetC{"Level1to20/left3.png", "Level1to20/right3.png", "Level1to20/bg3.png"};

// Gives a level an empty span, so the loop over alternatives in LevelLayer::update() runs zero
// times and only `answer` counts. The element type and the size are written out because an empty
// initializer gives the compiler nothing to deduce them from.
inline constexpr std::array<std::string_view, 0> kNoAlternatives{};
// Level 8 opens its door for PENCIL or for this word. Both have six letters, as they must: the
// wheel count comes from `answer`, and each accepted word is compared wheel by wheel. The words
// are alternatives as a whole, so a mix such as PANCIL matches neither.
inline constexpr std::array<std::string_view, 1> kLevel8Alternatives{"CANDLE"};

// The element type and length are deduced, here std::array<int, 1>, and a record refers to the
// array through a span without copying it. Slot n stands n * 50 px to the right of slot 0. The
// levels with a one-letter answer (7, 55 and 61) use this row, whose wheel stands exactly at the
// row start.
inline constexpr std::array kSlots1{0};
// Used by level 36, whose answer AU needs two wheels, 50 px apart.
inline constexpr std::array kSlots2{0, 1};
// Level 13 uses this row from 0.6 of the width, while the other three-letter levels start it at
// 0.5. The start belongs to the record and not to the slots, so both can share one array.
inline constexpr std::array kSlots3{0, 1, 2};
// Levels with answers of equal length share a row, as levels 16 and 28 do with FIRE. An edit here
// would therefore move wheels in every four-letter level.
inline constexpr std::array kSlots4{0, 1, 2, 3};
// Slots also fix the opening letters, 'A' plus the slot: 0 to 4 give ABCDE. Changing a slot means
// changing `initialLetters` in each record that uses the row.
inline constexpr std::array kSlots5{0, 1, 2, 3, 4};
// The longest row that still starts at 0.5 of the width. Its last wheel stands 5 * 50 = 250 px
// right of the first.
inline constexpr std::array kSlots6{0, 1, 2, 3, 4, 5};
// From seven wheels on, rows start further left to make room. On a view 1000 px wide with its
// origin at 0, six wheels end at 500 + 250 = 750, and seven, starting at 0.45, end at 450 + 300 =
// 750 as well.
inline constexpr std::array kSlots7{0, 1, 2, 3, 4, 5, 6};
// Starts at 0.4, so on the same 1000 px view the last wheel is again at 400 + 350 = 750.
inline constexpr std::array kSlots8{0, 1, 2, 3, 4, 5, 6, 7};
// Nine wheels keep the 0.4 start of eight, so the last one stands 50 px further right, at 400 +
// 400 = 800 on a 1000 px view.
inline constexpr std::array kSlots9{0, 1, 2, 3, 4, 5, 6, 7, 8};
// Used by level 49, REFLECTION, the longest answer here and the greatest length
// answersAreReachableWords() accepts. With its start at 0.35, the last wheel is at 350 + 450 = 800
// on a 1000 px view, level with a row of nine.
inline constexpr std::array kSlots10{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
// FISH and HOOK stand apart, one empty slot between them.
inline constexpr std::array kSlotsLevel43{0, 1, 2, 3, 5, 6, 7, 8};

// Sets the size of kLevels, the upper bound in findLevel() and the level after which
// LevelLayer::advance() leaves for the closing screen. To add a level, raise it and append the
// record together. Too many records do not compile; too few leave a zeroed record at the end,
// whose number 0 makes numbersRunInOrder() fail.
inline constexpr int kLevelCount = 64;

// The 64 levels in play order: entry n is level n + 1.
inline constexpr std::array<LevelSpec, kLevelCount> kLevels{{
    makeLevel(1,
              " Never resting, never still. Moving silently from hill to hill. It does not walk, run or "
              "trot. All is cool where it is not. ",
              "SUNSHINE", kNoAlternatives, "ABCDEFGH", kSlots8, 0.4f, kArtSetA),
    makeLevel(2, " A seven letter word containing thousands of letters. ", "MAILBOX", kNoAlternatives,
              "ABCDEFG", kSlots7, 0.45f, kArtSetB),
    makeLevel(3, " I fly without wings, I cry without eyes. What am I? ", "CLOUDS", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetC),
    makeLevel(4, " Fashions change but what can a person wear that is never out of style? ", "SMILE",
              kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(5, " What tastes better than it smells? ", "TONGUE", kNoAlternatives, "ABCDEF", kSlots6, 0.5f,
              kArtSetB),
    makeLevel(6, " What has a neck but no head? ", "BOTTLE", kNoAlternatives, "ABCDEF", kSlots6, 0.5f,
              kArtSetB),
    makeLevel(7, " What does December have that other months dont have? ", "D", kNoAlternatives, "A", kSlots1,
              0.5f, kArtSetC),
    makeLevel(8, " I am tall when I am young, I am short when I am old. What am I ? ", "PENCIL",
              kLevel8Alternatives, "ABCDEF", kSlots6, 0.5f, kArtSetA),
    makeLevel(9, " Which word contains 26 letters but only three syllables? ", "ALPHABET", kNoAlternatives,
              "ABCDEFGH", kSlots8, 0.4f, kArtSetC),
    makeLevel(
        10,
        " When they are caught, they are thrown away. When they escape, you itch all day. What are they? ",
        "FLEAS", kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetB),
    makeLevel(11, " What heavy seven letter word can you take two away from and be left with eight? ",
              "WEIGHTS", kNoAlternatives, "ABCDEFG", kSlots7, 0.45f, kArtSetA),
    makeLevel(12, " It can be cracked, It can be made, It can be told, it can be played. What is it? ",
              "JOKES", kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetB),
    makeLevel(13, " If 1+9+8=1, what is 2+8+9= ? ", "TEN", kNoAlternatives, "ABC", kSlots3, 0.6f, kArtSetA),
    makeLevel(14, " What is easy to get into, but hard to get out of? ", "TROUBLE", kNoAlternatives,
              "ABCDEFG", kSlots7, 0.45f, kArtSetC),
    makeLevel(15, " People buy me to eat, but never eat me. What am I? ", "PLATES", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(16, " I am always hungry, I must always be fed, The finger I touch, Will soon turn red. ",
              "FIRE", kNoAlternatives, "ABCD", kSlots4, 0.5f, kArtSetB),
    makeLevel(17, " What doesn't get any wetter, no matter how much rain falls on it? ", "WATER",
              kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(18, " What never asks questions but is always answered. What am I? ", "DOORBELL",
              kNoAlternatives, "ABCDEFGH", kSlots8, 0.4f, kArtSetB),
    makeLevel(
        19,
        " I cover what's real, hide what is true, but sometimes bring out the courage in you. What am I? ",
        "MAKEUP", kNoAlternatives, "ABCDEF", kSlots6, 0.5f, kArtSetA),
    makeLevel(20, " What is made of wood, but can't be sawed? ", "SAWDUST", kNoAlternatives, "ABCDEFG",
              kSlots7, 0.45f, kArtSetC),
    makeLevel(21, " Take off my skin. I won't cry, but you will. What am I? ", "ONION", kNoAlternatives,
              "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(22, " I don't have eyes, but once I did see. Once I had thoughts, but now I'm white and empty ",
              "SKULL", kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(23, " Who can shave three times a day and still grow a beard? ", "BARBER", kNoAlternatives,
              "ABCDEF", kSlots6, 0.5f, kArtSetB),
    makeLevel(24, " Poor people have it. Rich people need it. If you eat it you die. what is it? ", "NOTHING",
              kNoAlternatives, "ABCDEFG", kSlots7, 0.45f, kArtSetC),
    makeLevel(25, " What is something you will never see again? ", "PAST", kNoAlternatives, "ABCD", kSlots4,
              0.5f, kArtSetA),
    makeLevel(26, " I run in and out of town all day and night and yet I never get tired. What am I? ",
              "ROAD", kNoAlternatives, "ABCD", kSlots4, 0.5f, kArtSetB),
    makeLevel(27,
              " Inside a burning house, this thing is best to make. And best to make it quickly, before the "
              "fire's too much to take ",
              "HASTE", kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(28, " Feed me and I live, yet give me a drink and I die. ", "FIRE", kNoAlternatives, "ABCD",
              kSlots4, 0.5f, kArtSetC),
    makeLevel(29, " What has cities, but no houses, forests, but no trees, and water, but no fish? ", "MAP",
              kNoAlternatives, "ABC", kSlots3, 0.5f, kArtSetB),
    makeLevel(30, " If you have me, you want to share me. If you share me, you haven't got me. What am I? ",
              "SECRET", kNoAlternatives, "ABCDEF", kSlots6, 0.5f, kArtSetA),
    makeLevel(31, " Everyone has me but nobody can lose me. What am I? ", "SHADOW", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(32,
              " I have an eye but am blind, a sea, but no water; a bee, but no honey; Tea but no coffee; and "
              "a why, but no answer. What am I? ",
              "ALPHABET", kNoAlternatives, "ABCDEFGH", kSlots8, 0.4f, kArtSetC),
    makeLevel(33, " What has a neck and no head, two arms but no hands? ", "SHIRT", kNoAlternatives, "ABCDE",
              kSlots5, 0.5f, kArtSetB),
    makeLevel(34, " What has hands but can not clap? ", "CLOCK", kNoAlternatives, "ABCDE", kSlots5, 0.5f,
              kArtSetA),
    makeLevel(35, " What needs to be broken before it can be used? ", "EGG", kNoAlternatives, "ABC", kSlots3,
              0.5f, kArtSetB),
    makeLevel(36, " What are the next two letters in the series? D E J A F E M A A P M A J U J U .... ", "AU",
              kNoAlternatives, "AB", kSlots2, 0.5f, kArtSetC),
    makeLevel(37, " What can travel around the world while staying in a corner ? ", "STAMP", kNoAlternatives,
              "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(38, " What asks but never answers ? ", "OWL", kNoAlternatives, "ABC", kSlots3, 0.5f, kArtSetB),
    makeLevel(39, " A kind of tree can you carry in your hand? ", "PALM", kNoAlternatives, "ABCD", kSlots4,
              0.5f, kArtSetC),
    makeLevel(40, " What bone has a sense of humor? ", "HUMOROUS", kNoAlternatives, "ABCDEFGH", kSlots8, 0.4f,
              kArtSetA),
    makeLevel(41, " What is the saddest fruit? ", "BLUEBERRY", kNoAlternatives, "ABCDEFGHI", kSlots9, 0.4f,
              kArtSetA),
    makeLevel(42, " What kind of table can you eat? ", "VEGETABLE", kNoAlternatives, "ABCDEFGHI", kSlots9,
              0.4f, kArtSetB),
    makeLevel(43, " If you eat me, my sender will eat you. What am I? ", "FISHHOOK", kNoAlternatives,
              "ABCDFGHI", kSlotsLevel43, 0.4f, kArtSetB),
    makeLevel(44, " I go in hard. I come out soft. You blow me hard. What am I? ", "GUM", kNoAlternatives,
              "ABC", kSlots3, 0.5f, kArtSetC),
    makeLevel(45, " Three or four, I can stab through or rule the seas. You know my cousins. What am I? ",
              "FORK", kNoAlternatives, "ABCD", kSlots4, 0.5f, kArtSetA),
    makeLevel(46, " What loses its head in the morning but gets it back at night? ", "PILLOW",
              kNoAlternatives, "ABCDEF", kSlots6, 0.5f, kArtSetB),
    makeLevel(47, " What invention lets you look right through a wall? ", "WINDOW", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(48, " A twiggy home ", "NEST", kNoAlternatives, "ABCD", kSlots4, 0.5f, kArtSetC),
    makeLevel(49, " You can see me in water, but I never get wet. What am I?", "REFLECTION", kNoAlternatives,
              "ABCDEFGHIJ", kSlots10, 0.35f, kArtSetA),
    makeLevel(50, " What gets wetter and wetter the more it dries? ", "TOWEL", kNoAlternatives, "ABCDE",
              kSlots5, 0.5f, kArtSetC),
    makeLevel(51, " What has a face and two hands but no arms or legs?  ", "CLOCK", kNoAlternatives, "ABCDE",
              kSlots5, 0.5f, kArtSetA),
    makeLevel(52, " What five letter word becomes shorter when you add two letters to it?   ", "SHORT",
              kNoAlternatives, "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(53, " What word begins and ends with an E but only has one letter ", "ENVELOPE",
              kNoAlternatives, "ABCDEFGH", kSlots8, 0.4f, kArtSetA),
    makeLevel(54, " What has a neck but no head?  ", "BOTTLE", kNoAlternatives, "ABCDEF", kSlots6, 0.5f,
              kArtSetA),
    makeLevel(55, " Which letter of the alphabet has the most water? ", "C", kNoAlternatives, "A", kSlots1,
              0.5f, kArtSetC),
    makeLevel(56, " What begins with T ends with T and has T in it? ", "TEAPOT", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(57, " How many letters are there in the alphabet? ", "ELEVEN", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(58, " What goes up but never goes down? ", "AGE", kNoAlternatives, "ABC", kSlots3, 0.5f,
              kArtSetC),
    makeLevel(59, " If you threw a White stone into the Red Sea what would it become? ", "WET",
              kNoAlternatives, "ABC", kSlots3, 0.5f, kArtSetC),
    makeLevel(60, " What invention lets you look right through a wall? ", "WINDOW", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(61, " What is the center of Gravity? ", "V", kNoAlternatives, "A", kSlots1, 0.5f, kArtSetC),
    makeLevel(62, " What is the longest word in the dictionary? ", "SMILES", kNoAlternatives, "ABCDEF",
              kSlots6, 0.5f, kArtSetA),
    makeLevel(63, " I am full of keys but I cannot open any door. What am I? ", "PIANO", kNoAlternatives,
              "ABCDE", kSlots5, 0.5f, kArtSetA),
    makeLevel(64, " It is higher without the head, than with it. What is it? ", "PILLOW", kNoAlternatives,
              "ABCDEF", kSlots6, 0.5f, kArtSetA),
}};

// The record of level `number`, or null for a number outside 1..64.
constexpr const LevelSpec* findLevel(int number) {
    // The range is tested before the subtraction is converted to an unsigned index, since 0 - 1
    // would otherwise become a huge one. So 1 gives entry 0, 64 gives entry 63, and 0 or 65 gives
    // null, which the caller has to test for. The pointer refers into kLevels, so it stays valid
    // for the whole run and is never to be deleted.
    return number >= 1 && number <= kLevelCount ? &kLevels[std::size_t(number - 1)] : nullptr;
}

}  // namespace game
