// The window's recording: any run of inputs and frames, written by the recorder, reads back as
// a script that holds the same inputs, at the same points, and the same number of frames.
#include "fuzz/FuzzScratch.h"
#include "platform/common/ScriptRecorder.h"
#include "platform/desktop/Script.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using Kind = platform::desktop::Command::Kind;

struct Played {
    std::vector<std::pair<Kind, engine::Vec2>> inputs;  // touches, back keys, background, foreground
    long frames = 0;
};

Kind touchKind(engine::TouchPhase phase) {
    return phase == engine::TouchPhase::Began   ? Kind::Down
           : phase == engine::TouchPhase::Moved ? Kind::Move
                                                : Kind::Up;
}

// Plays what the bytes say into `recorder` as the window host would, and remembers it.
Played play(FuzzedDataProvider& in, platform::common::ScriptRecorder& recorder) {
    Played played;
    bool stopped = false;
    auto frame = [&] {
        if (stopped) return;  // a stopped game runs no frame
        recorder.frame();
        ++played.frames;
    };
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0: {
                const auto phase = in.PickValueInArray(
                    {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended});
                const engine::Vec2 p{in.ConsumeFloatingPointInRange(-5000.0f, 5000.0f),
                                     in.ConsumeFloatingPointInRange(-5000.0f, 5000.0f)};
                recorder.touch(phase, p);
                played.inputs.push_back({touchKind(phase), p});
                break;
            }
            case 1:
                recorder.key(engine::KeyCode::Back);
                played.inputs.push_back({Kind::Key, {}});
                frame();  // the host runs the key's frame before any other input
                break;
            case 2:
                recorder.background();
                played.inputs.push_back({Kind::Background, {}});
                stopped = true;
                break;
            case 3:
                recorder.foreground();
                played.inputs.push_back({Kind::Foreground, {}});
                stopped = false;
                break;
            default:
                for (int n = in.ConsumeIntegralInRange(1, 200); n > 0; --n) frame();
        }
    }
    return played;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratchDir() / "recording.txt";
    FuzzedDataProvider in(data, size);
    Played played;
    {
        std::string error;
        auto recorder = platform::common::ScriptRecorder::create(file, error);
        if (!recorder) std::abort();
        played = play(in, *recorder);
    }
    std::ifstream script(file);
    std::string error;
    const auto commands = platform::desktop::parseScript(script, error);
    if (!commands) std::abort();
    Played replayed;
    bool stopped = false;
    for (const platform::desktop::Command& c : *commands) {
        if (c.kind == Kind::Frames) {
            replayed.frames += stopped ? 0 : c.count;
            continue;
        }
        replayed.inputs.push_back({c.kind, c.kind == Kind::Key ? engine::Vec2{} : c.a});
        if (c.kind == Kind::Key && !stopped) ++replayed.frames;
        if (c.kind == Kind::Background) stopped = true;
        if (c.kind == Kind::Foreground) stopped = false;
    }
    if (replayed.frames != played.frames || replayed.inputs.size() != played.inputs.size()) std::abort();
    for (std::size_t i = 0; i < played.inputs.size(); ++i)
        if (replayed.inputs[i].first != played.inputs[i].first ||
            !(replayed.inputs[i].second == played.inputs[i].second))
            std::abort();
    return 0;
}
