#include "platform/desktop/Script.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>

namespace desktop {
namespace {

using Kind = Command::Kind;

bool readNumber(std::istringstream& words, double& out) {
    std::string w;
    if (!(words >> w)) return false;
    std::size_t used = 0;
    try {
        out = std::stod(w, &used);
    } catch (...) {
        return false;
    }
    return used == w.size() && std::isfinite(out) && std::fabs(out) < 1e9;
}

bool readNumber(std::istringstream& words, float& out) {
    double d = 0;
    if (!readNumber(words, d)) return false;
    out = float(d);
    return true;
}

bool readPoints(std::istringstream& words, Command& c, int points) {
    if (!readNumber(words, c.a.x) || !readNumber(words, c.a.y)) return false;
    return points == 1 || (readNumber(words, c.b.x) && readNumber(words, c.b.y));
}

bool readCount(std::istringstream& words, int& out) {
    double f = 0;
    if (!readNumber(words, f) || f < 0 || f != std::floor(f)) return false;
    out = int(f);
    return true;
}

// Fills `c` from the words after the command name; false when they do not fit it.
bool readArguments(const std::string& name, std::istringstream& words, Command& c) {
    static const std::map<std::string, Kind> kPlain = {
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"dump", Kind::Dump},
        {"quit", Kind::Quit}};
    static const std::map<std::string, Kind> kTouch = {
        {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap}};
    if (auto it = kPlain.find(name); it != kPlain.end()) {
        c.kind = it->second;
        return true;
    }
    if (auto it = kTouch.find(name); it != kTouch.end()) {
        c.kind = it->second;
        return readPoints(words, c, 1);
    }
    if (name == "swipe") {
        c.kind = Kind::Swipe;
        return readPoints(words, c, 2);
    }
    if (name == "frames") {
        c.kind = Kind::Frames;
        return readCount(words, c.count);
    }
    if (name == "wait") {
        double seconds = 0;
        c.kind = Kind::Frames;
        if (!readNumber(words, seconds) || seconds < 0 || seconds > 1e7) return false;
        // The small slack keeps 0.1 s at 6 frames despite its binary representation.
        c.count = int(std::ceil(seconds * 60 - 1e-9));
        return true;
    }
    if (name == "key") {
        c.kind = Kind::Key;
        std::string code;
        if (!(words >> code)) return false;
        if (code == "back") {
            c.count = 6;
            return true;
        }
        std::istringstream number(code);
        return readCount(number, c.count) && number.eof();
    }
    if (name == "screenshot") {
        c.kind = Kind::Screenshot;
        return bool(words >> c.file);
    }
    return false;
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
        std::string extra;
        if (!readArguments(name, words, c) || (words >> extra)) {
            error = "script line " + std::to_string(line) + ": cannot read '" + printable(raw) + "'";
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace desktop
