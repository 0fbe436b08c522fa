/*
 * Proves at compile time what the level screen and findLevel() take for granted about kLevels.
 * Each consteval function walks the records and returns false at the first bad one, and the
 * static_asserts at the end turn that into a build error. The checks lean on each other:
 * lettersFollowSlots() calls front() on the slots, which needs the non-empty answers that
 * answersAreReachableWords() demands.
 */
#pragma once

// Invariants of the level catalogue, checked by the compiler: a broken record fails the
// build with a message instead of a playthrough.

#include "game/content/LevelCatalogue.h"

#include <algorithm>
#include <string_view>

namespace game::checks {

constexpr bool isUpperWord(std::string_view w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// findLevel() indexes by number - 1, so a gap or swap here would hand out the wrong record.
consteval bool numbersRunInOrder() {
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (kLevels[i].number != int(i) + 1) return false;
    return true;
}

// Wheels step through A to Z only, and LevelLayer::wheelsSpell() reads one letter of the word per
// wheel, so a shorter alternative would be read past its end.
consteval bool answersAreReachableWords() {
    for (const LevelSpec& l : kLevels) {
        if (!isUpperWord(l.answer) || l.answer.size() > 10) return false;
        for (std::string_view alt : l.alternativeAnswers)
            if (!isUpperWord(alt) || alt.size() != l.answer.size()) return false;
    }
    return true;
}

// LevelLayer::update() compares the wheels every frame, so such a level would open its door before
// any input.
consteval bool noLevelOpensSolved() {
    for (const LevelSpec& l : kLevels) {
        if (l.initialLetters == l.answer) return false;
        for (std::string_view alt : l.alternativeAnswers)
            if (l.initialLetters == alt) return false;
    }
    return true;
}

consteval bool lettersFollowSlots() {
    for (const LevelSpec& l : kLevels) {
        // Sizes are compared first, so the indexing below stays in range.
        if (l.wheelSlots.size() != l.wheelCount() || l.initialLetters.size() != l.wheelCount()) return false;
        for (std::size_t i = 0; i < l.wheelSlots.size(); ++i) {
            if (l.initialLetters[i] != char('A' + l.wheelSlots[i])) return false;
            // Strictly ascending slots keep two wheels from sharing one place.
            if (i > 0 && l.wheelSlots[i] <= l.wheelSlots[i - 1]) return false;
        }
        if (l.wheelSlots.front() != 0) return false;
    }
    return true;
}

constexpr float usualRowStart(std::size_t wheels) {
    return wheels <= 6 ? 0.5f : wheels == 7 ? 0.45f : wheels <= 9 ? 0.4f : 0.35f;
}

consteval bool rowStartsFollowWheelCount() {
    // Exact float comparison holds because both sides come from the same literals.
    for (const LevelSpec& l : kLevels)
        if (l.number != 13 && l.wheelRowStart != usualRowStart(l.wheelCount())) return false;
    return kLevels[12].wheelRowStart == 0.6f;
}

// All three paths must come from the same set: set A's panels with set B's background fail.
constexpr bool isOneArtSet(const LevelSpec& l) {
    for (const ArtSet& s : {kArtSetA, kArtSetB, kArtSetC})
        if (l.leftPanelImage == s.leftPanelImage && l.rightPanelImage == s.rightPanelImage &&
            l.backgroundImage == s.backgroundImage)
            return true;
    return false;
}

consteval bool artComesInWholeSets() {
    return std::all_of(kLevels.begin(), kLevels.end(), [](const LevelSpec& l) { return isOneArtSet(l); });
}

// Plain printable ASCII, one leading blank, no double quote, and no run of blanks before
// the trailing ones.
constexpr bool riddleIsPlainText(std::string_view r) {
    if (r.size() < 2 || r[0] != ' ' || r[1] == ' ') return false;
    // `end` stops after the last non-blank, so level 51's two closing blanks pass while a doubled
    // blank between words fails.
    std::size_t end = r.size();
    while (end > 0 && r[end - 1] == ' ') --end;
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Bytes above 127 fail either way: as negative values where char is signed, as values over
        // 126 where it is not.
        if (r[i] < 32 || r[i] > 126 || r[i] == '"') return false;
        if (i > 0 && i < end && r[i] == ' ' && r[i - 1] == ' ') return false;
    }
    return true;
}

consteval bool riddlesArePlainText() {
    return std::all_of(kLevels.begin(), kLevels.end(),
                       [](const LevelSpec& l) { return riddleIsPlainText(l.riddle); });
}

consteval bool onlyLevel8HasAlternatives() {
    // Fails in both directions: alternatives on another level, or none on level 8.
    for (const LevelSpec& l : kLevels)
        if (!l.alternativeAnswers.empty() != (l.number == 8)) return false;
    return true;
}

static_assert(numbersRunInOrder(), "levels must be numbered 1..64 in order");
static_assert(answersAreReachableWords(), "answers must be 1 to 10 letters A..Z, alternatives as long");
static_assert(noLevelOpensSolved(), "no level may open already solved");
static_assert(lettersFollowSlots(), "initial letters must be 'A' plus the ascending wheel slots from 0");
static_assert(rowStartsFollowWheelCount(),
              "wheel row start follows the wheel count (level 13 starts at 0.6)");
static_assert(artComesInWholeSets(), "a level's pictures must be one whole art set");
static_assert(riddlesArePlainText(),
              "riddles are printable ASCII with one leading blank and no doubled blanks");
static_assert(onlyLevel8HasAlternatives(), "only level 8 accepts a second word");

}  // namespace game::checks
