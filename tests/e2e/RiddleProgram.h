#pragma once

// Runs the built riddle program headless, as a user or a host script would, and reads back
// what it printed: one JSON event a line on standard output, complaints on standard error.

#include "game/content/LevelCatalogue.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

// The program under test: this build's, unless RIDDLE_PROGRAM names another.
inline fs::path programPath() {
    if (const char* p = std::getenv("RIDDLE_PROGRAM"); p && *p) return p;
    return RIDDLE_PROGRAM;
}

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> events;
    std::vector<std::string> errLines;

    // The events named `name`, in order.
    std::vector<nlohmann::json> named(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e.value("event", "") == name) found.push_back(e);
        return found;
    }
    // Every event but the log lines, as "frame event detail" lines for whole-sequence checks.
    std::vector<std::string> story() const;
};

// One line of the story for event `e`.
inline std::string describe(const nlohmann::json& e) {
    const std::string name = e.value("event", "?");
    std::string text = std::to_string(e.value("frame", -1L)) + " " + name;
    if (name == "transition") {
        char d[32];
        std::snprintf(d, sizeof d, "%g", e.value("duration", -1.0));
        text += " " + e.value("to", "") + " " + d;
    } else if (name == "scene") {
        text += " " + e.value("screen", "");
    } else if (name == "host" || name == "host-missing") {
        text += " " + e.value("class", "") + "." + e.value("method", "");
    } else if (name == "store") {
        text += " " + e.value("key", "") + "=" + std::to_string(e.value("value", -1));
    } else if (name == "exit") {
        text += " " + std::to_string(e.value("frames", -1L));
    }
    return text;
}

inline std::vector<std::string> Outcome::story() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.value("event", "") != "log" && e.value("event", "") != "dump") out.push_back(describe(e));
    return out;
}

// Runs the program with `args`, standard input from /dev/null, and collects its output;
// `launcher` (a program and its arguments, given by full path) starts it when not empty;
// `program` is the built riddle unless another build of it is named (as node runs the
// WebAssembly one).
inline Outcome runProgram(const std::vector<std::string>& args, const fs::path& scratch,
                          const std::vector<std::string>& launcher = {},
                          const fs::path& program = programPath()) {
    const fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = launcher;
    all.push_back(program.string());
    const std::string started = all.front();
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome run;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, started.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << started << ": " << std::strerror(rc);
        return run;
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    run.errLines = lines(run.err);
    for (const std::string& line : lines(run.out)) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object() || !e.contains("event") || !e.contains("frame")) {
            ADD_FAILURE() << "not an event line: " << line;
            continue;
        }
        run.events.push_back(std::move(e));
    }
    return run;
}

inline std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// A headless script, built command by command, that counts the frames it will run so that
// a test knows on which frame each thing it asks for happens.
class Script {
public:
    long frame = 0;  // frames run once every command so far has run

    const std::string& text() const { return text_; }

    Script& frames(int n) {
        add("frames " + std::to_string(n));
        frame += n;
        return *this;
    }
    Script& wait(double seconds) {
        add("wait " + number(seconds));
        frame += long(std::ceil(seconds * 60 - 1e-9));
        return *this;
    }
    Script& tap(engine::Vec2 p) {
        add("tap " + number(p.x) + " " + number(p.y));
        frame += 1;
        return *this;
    }
    Script& tap(engine::Vec2 p, int times) {
        for (int i = 0; i < times; ++i) tap(p);
        return *this;
    }
    Script& down(engine::Vec2 p) { return add("down " + number(p.x) + " " + number(p.y)); }
    Script& move(engine::Vec2 p) { return add("move " + number(p.x) + " " + number(p.y)); }
    Script& up(engine::Vec2 p) { return add("up " + number(p.x) + " " + number(p.y)); }
    Script& swipe(engine::Vec2 a, engine::Vec2 b) {
        add("swipe " + number(a.x) + " " + number(a.y) + " " + number(b.x) + " " + number(b.y));
        frame += 3;
        return *this;
    }
    Script& back() {
        add("key back");
        frame += 1;
        return *this;
    }
    Script& key(int code) {
        add("key " + std::to_string(code));
        frame += 1;
        return *this;
    }
    Script& key(const std::string& name) {
        add("key " + name);
        frame += 1;
        return *this;
    }
    Script& step(engine::Vec2 p, int steps) {
        add("step " + number(p.x) + " " + number(p.y) + " " + std::to_string(steps));
        frame += 1;
        return *this;
    }
    Script& background() { return add("background"); }
    Script& foreground() { return add("foreground"); }
    Script& dump() { return add("dump"); }
    Script& screenshot(const fs::path& file) { return add("screenshot " + file.string()); }
    Script& quit() { return add("quit"); }
    Script& comment(const std::string& text) { return add("# " + text); }

    void save(const fs::path& file) const { std::ofstream(file) << text_; }

private:
    Script& add(const std::string& line) {
        text_ += line + "\n";
        return *this;
    }
    std::string text_;
};

// Where the screens put what a player taps.
inline constexpr engine::Vec2 kPlayButton{360, 192};
inline constexpr engine::Vec2 kMoreButton{680, 110.4f};
inline constexpr engine::Vec2 kPrivacyButton{680, 48};
inline constexpr engine::Vec2 kDoor{160, 240};
inline constexpr int kSplashFrames = 150;  // 2.5 s
inline constexpr int kToMenuFrames = 108;  // 1.8 s
inline constexpr int kFadeFrames = 60;     // 1 s

// Level n's cell on its page, the page being on screen.
inline engine::Vec2 cellOnScreen(int n) {
    const int index = (n - 1) % 16;
    return {200 + 150 * float(index % 4), 360 - 100 * float(index / 4)};
}

inline engine::Vec2 wheelOf(const game::LevelSpec& record, std::size_t i) {
    return {800 * record.wheelRowStart + 50 * float(record.wheelSlots[i]), 96};
}

// Adds the taps that turn every wheel of `record` from its first letters to `word`.
inline void spell(Script& s, const game::LevelSpec& record, std::string_view word) {
    for (std::size_t i = 0; i < record.wheelCount(); ++i)
        s.tap(wheelOf(record, i), (word[i] - record.initialLetters[i] + 26) % 26);
}

// A script to the main menu, settled.
inline Script toMenu() {
    Script s;
    s.frames(kSplashFrames + kToMenuFrames);
    return s;
}
// A script to the level select, settled.
inline Script toLevelSelect() {
    Script s = toMenu();
    s.tap(kPlayButton).frames(kFadeFrames);
    return s;
}

// A script that solves level 1 from the level select and walks through its door.
inline Script solveLevel1AndMoveOn() {
    Script s = toLevelSelect();
    s.tap(cellOnScreen(1)).frames(kFadeFrames);
    const game::LevelSpec& level1 = game::kLevels[0];
    spell(s, level1, level1.answer);
    s.tap(kDoor).frames(kFadeFrames);
    return s;
}

// A fixture with its own asset root, data directory and scratch space.
class RiddleRun : public ::testing::Test {
protected:
    testsupport::FixtureAssets assets;
    testsupport::TempDir scratch;
    fs::path data() const { return scratch.path() / "data"; }
    fs::path scriptFile() const { return scratch.path() / "script.txt"; }

    // Runs `script` headless over the fixture assets and the fixture's data directory.
    Outcome play(const Script& script, std::vector<std::string> extra = {},
                 const std::vector<std::string>& launcher = {}) {
        script.save(scriptFile());
        std::vector<std::string> args = {"--headless",         "--data-dir",           data().string(),
                                         "--assets",           assets.root().string(), "--script",
                                         scriptFile().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(args, scratch.path(), launcher);
    }
    Outcome runWith(const std::vector<std::string>& args) { return runProgram(args, scratch.path()); }

    // store.json as a next run would find it, or null when there is none.
    nlohmann::json storeFile() const {
        if (!fs::exists(data() / "store.json")) return nullptr;
        return nlohmann::json::parse(readFile(data() / "store.json"), nullptr, false);
    }
};

}  // namespace e2e
