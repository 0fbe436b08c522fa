#include "platform/desktop/Script.h"

#include "engine/input/KeyNames.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

namespace platform::desktop {
namespace {

using Kind = Command::Kind;

// Each reader returns why the words cannot be read, or an empty string when they can.
using Reason = std::string;

Reason readNumber(std::istringstream& words, double& out) {
    std::string w;
    if (!(words >> w)) return "missing number";
    std::size_t used = 0;
    try {
        out = std::stod(w, &used);
    } catch (...) {
        used = 0;
    }
    if (used != w.size() || std::isnan(out)) return "'" + w + "' is not a number";
    if (!std::isfinite(out) || std::fabs(out) >= 1e9) return "number out of range: " + w;
    return {};
}

Reason readNumber(std::istringstream& words, float& out) {
    double d = 0;
    Reason why = readNumber(words, d);
    out = float(d);
    return why;
}

Reason readPoints(std::istringstream& words, Command& c, int points) {
    for (float* v : {&c.a.x, &c.a.y, &c.b.x, &c.b.y}) {
        if (v == &c.b.x && points == 1) break;
        if (Reason why = readNumber(words, *v); !why.empty()) return why;
    }
    return {};
}

Reason readCount(std::istringstream& words, int& out) {
    double f = 0;
    if (Reason why = readNumber(words, f); !why.empty()) return why;
    if (f < 0 || f != std::floor(f)) return "number out of range: a whole number of 0 or more is wanted";
    out = int(f);
    return {};
}

Reason readKey(std::istringstream& words, Command& c) {
    std::string name;
    if (!(words >> name)) return "missing key name or number";
    if (const auto code = engine::keyCodeNamed(name)) {
        c.count = int(*code);
        return {};
    }
    std::istringstream number(name);
    if (name.find_first_not_of("0123456789.-+") != std::string::npos)
        return "unknown key '" + name +
               "' (back, escape, backspace, enter, space, left, right, up, down, a to z, or a number)";
    return readCount(number, c.count);
}

Reason readStep(std::istringstream& words, Command& c) {
    if (Reason why = readPoints(words, c, 1); !why.empty()) return why;
    double steps = 0;
    if (Reason why = readNumber(words, steps); !why.empty()) return why;
    if (steps == 0 || steps != std::floor(steps) || std::fabs(steps) > 1000)
        return "number out of range: steps are a whole number from -1000 to 1000, not 0";
    c.count = int(steps);
    return {};
}

Reason readWait(std::istringstream& words, Command& c) {
    double seconds = 0;
    if (Reason why = readNumber(words, seconds); !why.empty()) return why;
    if (seconds < 0 || seconds > 1e7) return "number out of range: seconds from 0 to 10000000 are wanted";
    // The small slack keeps 0.1 s at 6 frames despite its binary representation.
    c.count = int(std::ceil(seconds * 60 - 1e-9));
    return {};
}

// Fills `c` from the words after the command name.
Reason readArguments(const std::string& name, std::istringstream& words, Command& c) {
    static const std::map<std::string, Kind> kPlain = {{"background", Kind::Background},
                                                       {"foreground", Kind::Foreground},
                                                       {"dump", Kind::Dump},
                                                       {"quit", Kind::Quit}};
    static const std::map<std::string, Kind> kTouch = {
        {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap}};
    if (auto it = kPlain.find(name); it != kPlain.end()) {
        c.kind = it->second;
        return {};
    }
    if (auto it = kTouch.find(name); it != kTouch.end()) {
        c.kind = it->second;
        return readPoints(words, c, 1);
    }
    using Reader = Reason (*)(std::istringstream&, Command&);
    static const std::map<std::string, std::pair<Kind, Reader>> kWithArguments = {
        {"swipe", {Kind::Swipe, [](std::istringstream& w, Command& c) { return readPoints(w, c, 2); }}},
        {"frames", {Kind::Frames, [](std::istringstream& w, Command& c) { return readCount(w, c.count); }}},
        {"wait", {Kind::Frames, readWait}},
        {"key", {Kind::Key, readKey}},
        {"step", {Kind::Step, readStep}},
        {"screenshot",
         {Kind::Screenshot, [](std::istringstream& w,
                               Command& c) { return w >> c.file ? Reason() : Reason("missing file name"); }}},
    };
    if (auto it = kWithArguments.find(name); it != kWithArguments.end()) {
        c.kind = it->second.first;
        return it->second.second(words, c);
    }
    return "unknown command '" + name + "'";
}

// `raw` fit for a one-line message: control characters and other bytes that are no printable
// ASCII shown as escapes, so a bad line cannot break or recolour the terminal.
std::string printable(const std::string& raw) {
    std::string out;
    for (const unsigned char c : raw) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<Command>> parseScript(std::istream& in, std::string& error) {
    std::vector<Command> commands;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string name;
        if (!(words >> name)) continue;
        Command c;
        c.line = line;
        Reason why = readArguments(name, words, c);
        if (std::string extra; why.empty() && words >> extra)
            why = "unexpected '" + extra + "' after the command";
        if (!why.empty()) {
            error = "script line " + std::to_string(line) + ": cannot read '" + printable(raw) +
                    "': " + printable(why);
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace platform::desktop
