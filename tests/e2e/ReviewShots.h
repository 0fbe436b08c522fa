#pragma once

// The review screenshot set of tools/screenshots.sh, taken by the built program, with the
// scene each shot shows.

#include "tests/e2e/RiddleProgram.h"

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// Runs tools/screenshots.sh with `flags` into `out`, keeping each shot's scene; false when it
// fails (its output is then in `out`.log).
inline bool takeShots(const fs::path& out, const std::string& flags) {
    const fs::path script = RIDDLE_SCREENSHOTS_SCRIPT;
    const std::string command = "KEEP_SCENES=1 RIDDLE_FLAGS='" + flags + "' '" + script.string() + "' '" +
                                programPath().string() + "' '" + out.string() + "' > '" + out.string() +
                                ".log' 2>&1";
    return std::system(command.c_str()) == 0;
}

// Each shot of one run with the scene dumped just before it, in the order they were taken.
inline std::vector<std::pair<std::string, nlohmann::json>> shotsOfRun(const fs::path& scriptFile,
                                                                      const fs::path& events) {
    std::vector<std::string> shots;
    for (const std::string& line : lines(readFile(scriptFile)))
        if (line.rfind("screenshot ", 0) == 0) shots.push_back(fs::path(line.substr(11)).filename().string());
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : lines(readFile(events))) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "dump") dumps.push_back(event["scene"]);
    }
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (std::size_t i = 0; i < shots.size() && i < dumps.size(); ++i) out.emplace_back(shots[i], dumps[i]);
    EXPECT_EQ(shots.size(), dumps.size()) << scriptFile;
    return out;
}

// Every shot of a set taken into `folder`, with its scene, run by run.
inline std::vector<std::pair<std::string, nlohmann::json>> shotsIn(const fs::path& folder) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".script") continue;
        fs::path events = entry.path();
        for (auto& shot : shotsOfRun(entry.path(), events.replace_extension(".events")))
            out.push_back(std::move(shot));
    }
    return out;
}

}  // namespace e2e
