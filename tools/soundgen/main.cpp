// riddle-soundgen: synthesises every effect and the music loop the game plays, as Ogg Vorbis
// files in the folder given on the command line.
#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// The seed of every noise burst and of the melody; another seed gives other sounds.
constexpr std::uint32_t kSeed = 0x5eed2025;
// Short effects are small at any quality; this one keeps their attacks crisp.
constexpr float kEffectQuality = 0.4f;
// The music is most of the budget: this keeps the 32 s loop near 160 KB.
constexpr float kMusicQuality = 0.3f;

void generate(const std::filesystem::path& folder) {
    using namespace soundgen;
    std::filesystem::create_directories(folder);
    std::uint32_t serial = kSeed;
    int written = 0;
    for (const NamedClip& effect : makeEffects(kSeed)) {
        writeOggVorbis(folder / (effect.name + ".ogg"), effect.clip, effect.channels, kEffectQuality,
                       ++serial);
        ++written;
    }
    writeOggVorbis(folder / "music.ogg", makeMusic(kSeed), 2, kMusicQuality, ++serial);
    std::printf("riddle-soundgen: wrote %d files to %s\n", written + 1, folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(stderr, "usage: riddle-soundgen OUTPUT_DIR\n");
        return 2;
    }
    try {
        generate(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "riddle-soundgen: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
