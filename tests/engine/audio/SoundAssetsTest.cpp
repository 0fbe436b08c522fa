// The committed sounds, measured as a listener would hear them, without listening.
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/storage/FileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {
namespace fs = std::filesystem;
const fs::path kSounds = fs::path(RIDDLE_SOURCE_ASSETS) / "sounds";

engine::SoundBytes readSound(const std::string& name) {
    std::string error;
    auto bytes = engine::readFileBytes(kSounds / (name + ".ogg"), 8u << 20, &error);
    EXPECT_TRUE(bytes) << name << ": " << error;
    return std::make_shared<const std::vector<unsigned char>>(bytes ? std::move(*bytes)
                                                                    : std::vector<unsigned char>{});
}

double rmsDb(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += double(v) * v;
    return 20 * std::log10(std::sqrt(sum / double(s.size())) / 32768.0);
}

int peakOf(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// The largest sample-to-sample step on either channel between frames `from` and `to`.
int largestStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int step = 0;
    for (std::size_t f = from + 1; f < to; ++f)
        for (std::size_t c = 0; c < 2; ++c)
            step = std::max(step, std::abs(s[2 * f + c] - s[2 * (f - 1) + c]));
    return step;
}

// Every effect's level over its whole length: loud enough to hear over the music (whose own
// level is about -23 dBFS), quiet enough that a few at once stay under the limiter's knee.
// A click is short and a chime rings out, so the range is wide; a silent file, a file at full
// scale or a mistaken gain falls outside it.
struct EffectCase {
    const char* name;
    double minDb, maxDb;
};
const EffectCase kEffects[] = {
    {"wheel_forward", -30, -12}, {"wheel_back", -30, -12},  {"solved", -30, -12},
    {"door", -30, -12},          {"button", -30, -12},      {"page_left", -34, -14},
    {"page_right", -34, -14},    {"splash_land", -32, -12}, {"closing", -30, -12},
};

TEST(SoundAssets, EveryEffectDecodesAtTheMixersRateWithAnAudibleLevelAndNoFullScaleSample) {
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(e.name);
        std::string error;
        auto clip = engine::SoundClip::decode(e.name, readSound(e.name), engine::Mixer::kRate, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->frames(), std::size_t(engine::Mixer::kRate / 50));
        EXPECT_LT(peakOf(clip->samples), 32767 * 9 / 10);
        const double db = rmsDb(clip->samples);
        EXPECT_GE(db, e.minDb);
        EXPECT_LE(db, e.maxDb);
    }
}

TEST(SoundAssets, TheMusicLoopsForHalfAMinuteToAMinuteAndJoinsWithoutAJump) {
    std::string error;
    auto stream = engine::VorbisStream::open(readSound("music"), engine::Mixer::kRate, error);
    ASSERT_TRUE(stream) << error;
    const auto frames = std::size_t(stream->lengthFrames());
    EXPECT_GE(frames, std::size_t(30 * engine::Mixer::kRate));
    EXPECT_LE(frames, std::size_t(60 * engine::Mixer::kRate));
    // Read as the mixer reads it: to the end, then on from the start.
    std::vector<std::int16_t> s(4 * frames);
    std::size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        while (at < (pass + 1) * frames) {
            const int got = stream->read(s.data() + 2 * at, int((pass + 1) * frames - at));
            if (got <= 0) break;
            at += std::size_t(got);
        }
        ASSERT_EQ(at, (pass + 1) * frames) << "the stream's length is what it reads";
        ASSERT_TRUE(stream->rewind());
    }
    const int within = largestStep(s, 0, frames);
    const int join = largestStep(s, frames - 2, frames + 2);
    EXPECT_LE(join, within);
    EXPECT_LT(peakOf(s), 32767 * 9 / 10);
    const double db = rmsDb(s);
    EXPECT_GT(db, -32);
    EXPECT_LT(db, -16);
}

TEST(SoundAssets, AllSoundsTogetherStayUnderTheBudget) {
    std::uintmax_t total = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        total += entry.file_size();
        ++files;
    }
    EXPECT_EQ(files, int(std::size(kEffects)) + 1);
    EXPECT_LT(total, 600u * 1024);
}

}  // namespace
