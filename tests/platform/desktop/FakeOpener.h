#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace windowtests {

// A stand-in for xdg-open: a shell script that writes each argument it gets on a line of
// its own to `args`, then exits with `status`. With `waitFor` set it first waits for that
// file to appear (giving up after ten seconds).
inline std::filesystem::path writeFakeOpener(const std::filesystem::path& dir,
                                             const std::filesystem::path& args, int status = 0,
                                             const std::filesystem::path& waitFor = {}) {
    const auto script = dir / ("fake-opener-" + std::to_string(status));
    std::ofstream out(script);
    out << "#!/bin/sh\n";
    if (!waitFor.empty())
        out << "i=0; while [ ! -e '" << waitFor.string()
            << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    out << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << args.string() << "'\n";
    out << "exit " << status << "\n";
    out.close();
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Everything written to `f` so far.
inline std::string contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
    return text;
}

// Calls `reap` until `done` holds, for at most ten seconds.
template <class Reap, class Done>
bool reapUntil(Reap reap, Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace windowtests
