// The whole game in the headless runner, driven by fuzzed scripts over the shipped assets:
// it must end every script with exit status 0 (a script that parses) or 2 (one that does not)
// and never crash. Screenshots are left out (they write files where a script names) and the
// frames of one input are capped, so that each run stays short.
#include "fuzz/FuzzScratch.h"
#include "platform/desktop/HeadlessRunner.h"
#include "platform/desktop/Script.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
constexpr long kMaxFrames = 3000;

// False for scripts this target does not run.
bool isRunnable(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    const auto commands = platform::desktop::parseScript(in, error);
    if (!commands) return true;  // refused before anything runs
    long frames = 0;
    for (const platform::desktop::Command& c : *commands) {
        if (c.kind == platform::desktop::Command::Kind::Screenshot) return false;
        frames += c.kind == platform::desktop::Command::Kind::Frames ? c.count : 3;
        if (frames > kMaxFrames) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!isRunnable(text)) return -1;  // kept out of the corpus
    const std::filesystem::path dir = fuzz::scratchDir();
    std::filesystem::remove_all(dir / "data");
    std::ofstream(dir / "script.txt", std::ios::binary) << text;
    platform::desktop::Options options;
    options.headless = true;
    options.script = (dir / "script.txt").string();
    options.dataDir = dir / "data";
    options.assets = RIDDLE_SOURCE_ASSETS;
    const int status = platform::desktop::runHeadless(options, {});
    if (status != 0 && status != 2) std::abort();
    return 0;
}
