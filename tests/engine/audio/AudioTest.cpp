// The sound service over a folder of sounds: what is heard, and what the host log is told,
// when the sounds are there, missing, or still on their way.
#include "engine/audio/Audio.h"
#include "engine/host/HostLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class RecordingLog final : public engine::LogSink {
public:
    void write(engine::LogPriority, std::string_view, std::string_view text) override {
        lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

// The game's own sounds, as a browser mounts them under the asset root.
const fs::path kAssets = RIDDLE_SOURCE_ASSETS;

// The loudest sample of `steps` logic steps of the mix.
int loudest(engine::Audio& audio, int steps) {
    std::vector<std::int16_t> out(2 * engine::Mixer::kFramesPerStep);
    int peak = 0;
    for (int i = 0; i < steps; ++i) {
        audio.logicStep();
        audio.mixer().render(out.data(), engine::Mixer::kFramesPerStep);
        for (std::int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    }
    return peak;
}

TEST(Audio, SoundsOnTheirWayAreSilentAndUnsaidThenTheMusicAskedMeanwhileStarts) {
    RecordingLog log;
    engine::ScopedHostLogSink scoped(&log);
    engine::Audio audio(kAssets);
    audio.awaitSounds();
    audio.playMusic("music");
    audio.play("button");
    audio.play("no_such_sound");
    EXPECT_EQ(loudest(audio, 30), 0);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    audio.soundsArrived();
    EXPECT_FALSE(audio.isAwaitingSounds());
    EXPECT_GT(loudest(audio, 60), 100) << "the music asked for before the sounds came";
    // Once they are there, a missing one is said as ever: once.
    audio.play("no_such_sound");
    audio.play("no_such_sound");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no_such_sound"), std::string::npos);
}

TEST(Audio, MusicStoppedOrNeverAskedWhileWaitingStaysSilentWhenTheSoundsCome) {
    RecordingLog log;
    engine::ScopedHostLogSink scoped(&log);
    for (bool askedThenStopped : {true, false}) {
        SCOPED_TRACE(askedThenStopped);
        engine::Audio audio(kAssets);
        audio.awaitSounds();
        if (askedThenStopped) {
            audio.playMusic("music");
            audio.stopMusic();
        }
        audio.soundsArrived();
        EXPECT_EQ(loudest(audio, 60), 0);
        audio.play("button");
        EXPECT_GT(loudest(audio, 10), 100) << "an effect once the sounds are there";
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(Audio, SoundsThatNeverComeLeaveTheGameSilentWithoutAWord) {
    RecordingLog log;
    engine::ScopedHostLogSink scoped(&log);
    engine::Audio audio(fs::path("/nonexistent/riddle-assets"));
    audio.awaitSounds();
    audio.playMusic("music");
    for (int i = 0; i < 5; ++i) audio.play("button");
    EXPECT_EQ(loudest(audio, 30), 0);
    EXPECT_TRUE(audio.isAwaitingSounds());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
