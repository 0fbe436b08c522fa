#pragma once

#include <span>
#include <string_view>

namespace game {

// The three pictures of one door theme; a level always takes a whole set.
struct ArtSet {
    std::string_view leftPanelImage;
    std::string_view rightPanelImage;
    std::string_view backgroundImage;
};

// The record of one riddle level. N, the wheel count, is the length of `answer`.
struct LevelSpec {
    int number;                                            // 1..64
    std::string_view riddle;                               // shown exactly as stored, blanks included
    std::string_view answer;                               // N upper-case letters, wheel 1 first
    std::span<const std::string_view> alternativeAnswers;  // further accepted words of N letters
    std::string_view initialLetters;                       // what each wheel shows when the level opens
    std::span<const int> wheelSlots;                       // N ascending slots, 50 px apart
    float wheelRowStart;                                   // x of slot 0 as a fraction of the visible width
    std::string_view leftPanelImage;
    std::string_view rightPanelImage;
    std::string_view backgroundImage;

    constexpr std::size_t wheelCount() const { return answer.size(); }
};

constexpr LevelSpec makeLevel(int number, std::string_view riddle, std::string_view answer,
                              std::span<const std::string_view> alternativeAnswers,
                              std::string_view initialLetters, std::span<const int> wheelSlots,
                              float wheelRowStart, const ArtSet& art) {
    return {number,
            riddle,
            answer,
            alternativeAnswers,
            initialLetters,
            wheelSlots,
            wheelRowStart,
            art.leftPanelImage,
            art.rightPanelImage,
            art.backgroundImage};
}

}  // namespace game
