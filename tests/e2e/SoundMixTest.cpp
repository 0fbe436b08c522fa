// The mix of whole runs, written by --audio and read back sample by sample.
#include "tests/e2e/RiddleProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace e2e {
namespace {

constexpr std::size_t kStep = 800;  // frames of sound per logic step
constexpr std::size_t kOneMs = 48;  // frames in a millisecond
constexpr int kFullScale = 32767;

// The samples of a 48 kHz 16-bit stereo WAV as the runner writes it: frame f is [2f, 2f + 1].
struct Wav {
    std::vector<std::int16_t> s;
    std::size_t frames() const { return s.size() / 2; }
    int peak(std::size_t from, std::size_t to) const {
        int p = 0;
        for (std::size_t i = 2 * from; i < 2 * std::min(to, frames()); ++i)
            p = std::max(p, std::abs(int(s[i])));
        return p;
    }
    // The first frame at or after `from` that is not silent, or frames().
    std::size_t firstSound(std::size_t from) const {
        for (std::size_t f = from; f < frames(); ++f)
            if (s[2 * f] != 0 || s[2 * f + 1] != 0) return f;
        return frames();
    }
};

Wav readWav(const fs::path& file) {
    const std::string bytes = readFile(file);
    Wav w;
    EXPECT_GE(bytes.size(), 44u) << file;
    if (bytes.size() < 44) return w;
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    std::uint32_t rate = 0, dataBytes = 0;
    std::uint16_t channels = 0, bits = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    std::memcpy(&bits, bytes.data() + 34, 2);
    std::memcpy(&dataBytes, bytes.data() + 40, 4);
    EXPECT_EQ(rate, 48000u);
    EXPECT_EQ(channels, 2u);
    EXPECT_EQ(bits, 16u);
    EXPECT_EQ(dataBytes, bytes.size() - 44);
    w.s.resize((bytes.size() - 44) / 2);
    std::memcpy(w.s.data(), bytes.data() + 44, w.s.size() * 2);
    return w;
}

class SoundMix : public RiddleRun {
protected:
    fs::path wav() const { return scratch.path() / "mix.wav"; }
    void storeHolds(const std::string& json) {
        fs::create_directories(data());
        std::ofstream(data() / "store.json") << json;
    }
    Wav mixOf(const Script& script) {
        const Outcome run = play(script, {"--audio", wav().string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return readWav(wav());
    }
};

// Level 1 spelled one tap at a time, each far enough from the last that its click begins in
// silence (the music off): the frame of every tap and of the last.
struct SpacedSpelling {
    Script script;
    std::vector<long> tapFrames;
};
SpacedSpelling spellLevel1Slowly() {
    SpacedSpelling out{toLevelSelect(), {}};
    Script& s = out.script;
    s.tap(cellOnScreen(1)).frames(kFadeFrames + 10);
    const game::LevelSpec& level1 = game::kLevels[0];
    for (std::size_t i = 0; i < level1.wheelCount(); ++i)
        for (int n = (level1.answer[i] - level1.initialLetters[i] + 26) % 26; n > 0; --n) {
            s.tap(wheelOf(level1, i));
            out.tapFrames.push_back(s.frame);
            s.frames(9);
        }
    s.frames(150);
    return out;
}

TEST_F(SoundMix, EachWheelClickStartsWithItsStepAndTheChimeRingsOnAfterTheLast) {
    storeHolds(R"({"MusicOn": 0})");
    const SpacedSpelling run = spellLevel1Slowly();
    ASSERT_GE(run.tapFrames.size(), 2u);
    const Wav w = mixOf(run.script);
    ASSERT_EQ(w.frames(), std::size_t(run.script.frame) * kStep);
    for (long frame : run.tapFrames) {
        SCOPED_TRACE("tap on frame " + std::to_string(frame));
        // Step `frame` is the frame-th 800 frames of the file.
        const std::size_t stepStart = std::size_t(frame - 1) * kStep;
        EXPECT_EQ(w.peak(stepStart - kStep, stepStart), 0) << "silent before the click";
        const std::size_t onset = w.firstSound(stepStart);
        EXPECT_LT(onset, stepStart + kOneMs);
        EXPECT_GT(w.peak(onset, onset + 10 * kOneMs), 3000) << "a click, not a whisper";
    }
    // A click is over within 70 ms; after the last the chime and the door go on for a second.
    const std::size_t last = std::size_t(run.tapFrames.back() - 1) * kStep;
    const std::size_t earlier = std::size_t(run.tapFrames.front() - 1) * kStep;
    EXPECT_EQ(w.peak(earlier + 100 * kOneMs, earlier + 150 * kOneMs), 0);
    EXPECT_GT(w.peak(last + 100 * kOneMs, last + 1000 * kOneMs), 3000);
    EXPECT_LT(w.peak(0, w.frames()), kFullScale);
}

TEST_F(SoundMix, BothSwitchesOffMakeAnAllZeroMixOfTheRightLength) {
    storeHolds(R"({"SoundOn": 0, "MusicOn": 0})");
    const Script s = solveLevel1AndMoveOn();
    const Wav w = mixOf(s);
    EXPECT_EQ(w.frames(), std::size_t(s.frame) * kStep);
    EXPECT_EQ(w.peak(0, w.frames()), 0);
}

TEST_F(SoundMix, TheBackgroundIsSilentAndTheMusicResumesAfterIt) {
    Script s = toMenu();
    s.frames(60).background().frames(120).foreground().frames(60);
    const Wav w = mixOf(s);
    const std::size_t menu = std::size_t(kSplashFrames + kToMenuFrames) * kStep;
    ASSERT_EQ(w.frames(), menu + 240 * kStep) << "the background's frames are heard as silence";
    EXPECT_GT(w.peak(menu, menu + 60 * kStep), 1000) << "the music plays on the menu";
    // Silent within 5 ms of going to the background, and until coming back.
    const std::size_t away = menu + 60 * kStep;
    EXPECT_EQ(w.peak(away + 5 * kOneMs, away + 120 * kStep), 0);
    EXPECT_GT(w.peak(away + 120 * kStep, w.frames()), 1000);
    EXPECT_LT(w.peak(0, w.frames()), kFullScale);
}

TEST_F(SoundMix, InputDroppedDuringAFadeMakesNoSound) {
    storeHolds(R"({"MusicOn": 0})");
    Script s = toLevelSelect();
    s.tap(cellOnScreen(1));
    const long cell = s.frame;
    // Taps where level 1's wheels will be, while the fade blocks input.
    const game::LevelSpec& level1 = game::kLevels[0];
    for (int i = 0; i < 20; ++i) s.tap(wheelOf(level1, std::size_t(i) % level1.wheelCount()));
    s.frames(kFadeFrames);
    const Wav w = mixOf(s);
    const std::size_t pressed = std::size_t(cell - 1) * kStep;
    EXPECT_LT(w.firstSound(pressed), pressed + kOneMs) << "the cell's button sound";
    EXPECT_EQ(w.peak(pressed + 200 * kOneMs, w.frames()), 0);
}

TEST_F(SoundMix, TwoRunsOfOneScriptWriteTheSameBytes) {
    const Script s = solveLevel1AndMoveOn();
    mixOf(s);
    const std::string first = readFile(wav());
    fs::remove_all(data());
    mixOf(s);
    EXPECT_EQ(readFile(wav()), first);
    EXPECT_GT(first.size(), 44u + std::size_t(s.frame) * kStep * 4 - 1);
}

TEST_F(SoundMix, AnAudioFileThatCannotBeWrittenIsRefusedAtTheStart) {
    const Outcome run = play(toMenu(), {"--audio", (scratch.path() / "no" / "such" / "dir.wav").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.events.empty());
    ASSERT_EQ(run.errLines.size(), 1u);
    EXPECT_NE(run.errLines[0].find("--audio"), std::string::npos);
}

}  // namespace
}  // namespace e2e
