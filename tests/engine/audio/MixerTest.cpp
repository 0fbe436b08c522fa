/*
 * Drives the mixer by hand and reads the samples it renders. The clips are built so that the
 * output explains itself: steady() shows a voice's gain, counting() its position in the clip.
 * Samples are interleaved stereo, so frame f is at 2f and 2f + 1, and pull() takes the next
 * stretch of the mix, moving the voices on. A fresh mixer stays silent until startLogic(), so
 * tests call it before they expect sound.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {
using engine::Mixer;
using engine::SoundClip;

// A clip whose every sample is `value`, so a voice's gain reads straight off the output.
std::shared_ptr<const SoundClip> steady(std::int16_t value, int frames, std::string name = "steady") {
    auto c = std::make_shared<SoundClip>();
    c->name = std::move(name);
    c->samples.assign(2 * std::size_t(frames), value);
    return c;
}

// A clip counting its own frames, so the output says where in it a voice is.
std::shared_ptr<const SoundClip> counting(int frames) {
    // The frame number is stored as a 16-bit sample, so a clip must stay within 32768 frames or
    // the count would wrap.
    auto c = std::make_shared<SoundClip>();
    c->name = "counting";
    for (int i = 0; i < frames; ++i) c->samples.insert(c->samples.end(), {std::int16_t(i), std::int16_t(i)});
    return c;
}

std::vector<std::int16_t> pull(Mixer& m, int frames) {
    // Filled with 7 so that silence has to be written: samples render() left untouched would fail
    // allZero().
    std::vector<std::int16_t> out(2 * std::size_t(frames), 7);
    m.render(out.data(), frames);
    return out;
}

bool allZero(const std::vector<std::int16_t>& v) {
    return std::all_of(v.begin(), v.end(), [](std::int16_t s) { return s == 0; });
}

int largestStep(const std::vector<std::int16_t>& v) {
    int step = 0;
    // Two back is the same channel one frame earlier; a neighbour would compare left with right.
    for (std::size_t i = 2; i < v.size(); ++i) step = std::max(step, std::abs(v[i] - v[i - 2]));
    return step;
}

TEST(Mixer, NothingIsHeardBeforeTheFirstLogicStepThenTheAskedSoundStartsAtOnce) {
    Mixer m;
    m.play(steady(1000, 2000));
    EXPECT_TRUE(allZero(pull(m, Mixer::kFramesPerStep)));
    m.startLogic();
    const auto out = pull(m, Mixer::kFramesPerStep);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 1000);
    EXPECT_EQ(out.back(), 1000);
}

TEST(Mixer, EffectsAddUpAndEndWithTheirClip) {
    Mixer m;
    m.startLogic();
    m.play(steady(1000, 100));
    m.play(steady(-300, 50, "other"));
    const auto out = pull(m, 200);
    // Frame 10 has both clips, 1000 - 300. By frame 60 the shorter one has ended, and by 150 both
    // have.
    EXPECT_EQ(out[2 * 10], 700);
    EXPECT_EQ(out[2 * 60], 1000);
    EXPECT_EQ(out[2 * 150], 0);
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, TheVoiceCapFadesTheOldestInsteadOfPilingUp) {
    struct Case {
        const char* name;
        bool oneClip;
        int plays;
        int sounding;
    };
    const Case kCases[] = {
        {"fastTapsOnOneWheel", true, 10, Mixer::kMaxVoicesPerClip},
        {"manyDifferentSounds", false, 12, Mixer::kMaxVoices},
        {"underTheCap", false, 3, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        m.startLogic();
        // Far longer than the test plays, so a voice that goes missing was cut by the cap and did
        // not run out.
        const auto shared = steady(1000, 48000);
        for (int i = 0; i < c.plays; ++i) {
            m.play(c.oneClip ? shared : steady(1000, 48000, "clip" + std::to_string(i)));
            // One frame between the asks gives each voice its own age, so there is an oldest one
            // to cut.
            pull(m, 1);
        }
        // Voices cut by the cap still sound while they fade; only after that does the count
        // settle.
        pull(m, Mixer::kCutFadeFrames + 1);
        EXPECT_EQ(m.voiceCount(), c.sounding);
        // Each voice adds 1000, so the sample counts the voices as well: three give 3000.
        EXPECT_EQ(pull(m, 1)[0], std::min(c.sounding * 1000, int(Mixer::kKnee)));
    }
}

TEST(Mixer, CuttingSoundsFadesWithoutAClick) {
    Mixer m;
    m.startLogic();
    m.play(steady(20000, 48000));
    pull(m, 10);
    m.setEffectsOn(false);
    const auto out = pull(m, Mixer::kCutFadeFrames + 10);
    EXPECT_EQ(out[0], 20000);
    // An abrupt cut would be a single step of 20000. Spread evenly over the fade each step is
    // 20000 / kCutFadeFrames, with 2 to spare for rounding.
    EXPECT_LE(largestStep(out), 20000 / Mixer::kCutFadeFrames + 2);
    EXPECT_EQ(out.back(), 0);
    m.play(steady(20000, 100));
    EXPECT_TRUE(allZero(pull(m, 50))) << "effects that are off are not played";
}

TEST(Mixer, TheMixNeverReachesFullScale) {
    Mixer m;
    m.startLogic();
    // Every clip has its own name, so the cap per clip stays out of it and the cap on all voices
    // decides which remain.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        m.play(steady(32767, 1000, "loud" + std::to_string(i)));
        m.play(steady(-32768, 1000, "quiet" + std::to_string(i)));
    }
    m.play(steady(32767, 1000, "last"));
    const auto out = pull(m, 1000);
    const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    // Shows that the mix got loud enough to be held back; without it the two limits below could
    // pass on a quiet mix.
    EXPECT_GT(*hi, Mixer::kKnee);
    EXPECT_LE(*hi, Mixer::kCeiling);
    EXPECT_GE(*lo, -Mixer::kCeiling);
}

TEST(Mixer, TheBackgroundSilencesAtOnceAndResumesWhereItWas) {
    Mixer m;
    m.startLogic();
    m.play(counting(20000));
    pull(m, 1000);
    m.setPaused(true);
    const auto fading = pull(m, Mixer::kCutFadeFrames);
    EXPECT_LE(largestStep(fading), 1200 / Mixer::kCutFadeFrames + 4);
    EXPECT_TRUE(allZero(pull(m, 5 * Mixer::kFramesPerStep)));
    m.setPaused(false);
    const auto back = pull(m, Mixer::kCutFadeFrames + 1);
    // It goes on from the frame it had reached when the fade ended.
    EXPECT_EQ(back.back(), 1000 + 2 * Mixer::kCutFadeFrames);
}

TEST(Mixer, TheSameAsksGiveTheSameSamples) {
    auto run = [] {
        Mixer m;
        m.startLogic();
        std::vector<std::int16_t> all;
        for (int step = 0; step < 30; ++step) {
            // Clips start on steps 0, 7 and 14, and the counting one on 0 and 11; the asks on 21,
            // 22 and 28 come after effects went off on step 20, so the comparison covers refused
            // sounds too.
            if (step % 7 == 0) m.play(steady(std::int16_t(900 + step), 1500, "a"));
            if (step % 11 == 0) m.play(counting(3000));
            if (step == 20) m.setEffectsOn(false);
            const auto out = pull(m, Mixer::kFramesPerStep);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    // Two silent runs would be equal as well, so the mix must hold some sound.
    EXPECT_FALSE(allZero(first));
}

}  // namespace
