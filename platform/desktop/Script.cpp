/*
 * Reads a headless script from a stream into a Script, or gives one line of error. parseScript
 * takes the whole text through readText, which enforces the size caps, then walks the lines twice,
 * first to count commands and then to parse them. Each line passes through readCommand to
 * readArguments, which picks a reader by the command's name. The readers share one word stream,
 * each going on where the last stopped, and the first reason returned ends the parse.
 */
#include "platform/desktop/Script.h"

#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

namespace platform::desktop {
namespace {

using Kind = Command::Kind;

// Each reader returns why the words cannot be read, or an empty string when they can.
using Reason = std::string;

// A word of the script for a reason: its first 80 characters at most, in quotes.
std::string quoted(const std::string& word) {
    return "'" + (word.size() > 80 ? word.substr(0, 80) + "..." : word) + "'";
}

// The whole word must be used up: for "12px" stod uses 2 of 4 characters, so it is refused. A
// throw sets used to 0, which never equals the length of a word just read. The limit of 1e9 also
// keeps whole values within int for the callers that convert them.
Reason readNumber(std::istringstream& words, double& out) {
    std::string w;
    if (!(words >> w)) return "missing number";
    std::size_t used = 0;
    try {
        out = std::stod(w, &used);
    } catch (...) {
        used = 0;
    }
    if (used != w.size() || std::isnan(out)) return quoted(w) + " is not a number";
    if (!std::isfinite(out) || std::fabs(out) >= 1e9) return "number out of range: " + quoted(w);
    return {};
}

Reason readNumber(std::istringstream& words, float& out) {
    double d = 0;
    Reason why = readNumber(words, d);
    out = float(d);
    return why;
}

// The targets are filled in the order a.x, a.y, b.x, b.y; with one point the loop stops at b.x and
// leaves b as it was.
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
    // Fractions are refused rather than rounded: "2.5" fails, while "1e3" is read as 1000.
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
    // Only digits, dots and signs go on to be read as a number, so a mistyped name gets the list
    // of keys instead of a complaint about numbers. "-5" passes here and is refused by readCount.
    if (name.find_first_not_of("0123456789.-+") != std::string::npos)
        return "unknown key " + quoted(name) +
               " (back, escape, backspace, enter, space, left, right, up, down, a to z, or a number)";
    return readCount(number, c.count);
}

// "step 10 20 -3" gives the point (10, 20) and a count of -3; the sign is kept.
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
    // The upper bound gives 10000000 * 60 = 600000000 frames, which fits an int. A part of a frame
    // rounds up, so 0.01 s waits 1 frame.
    if (seconds < 0 || seconds > 1e7) return "number out of range: seconds from 0 to 10000000 are wanted";
    // The small slack keeps 0.1 s at 6 frames despite its binary representation.
    c.count = int(std::ceil(seconds * 60 - 1e-9));
    return {};
}

// Fills `c` from the words after the command name, and `file` for a screenshot.
Reason readArguments(const std::string& name, std::istringstream& words, Command& c, std::string& file) {
    static const std::map<std::string, Kind> kPlain = {{"background", Kind::Background},
                                                       {"foreground", Kind::Foreground},
                                                       {"sound", Kind::Sound},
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
    // Lambdas without captures convert to the plain function pointer Reader. "wait" becomes
    // Kind::Frames, so whatever runs the script sees only a frame count.
    static const std::map<std::string, std::pair<Kind, Reader>> kWithArguments = {
        {"swipe", {Kind::Swipe, [](std::istringstream& w, Command& c) { return readPoints(w, c, 2); }}},
        {"frames", {Kind::Frames, [](std::istringstream& w, Command& c) { return readCount(w, c.count); }}},
        {"wait", {Kind::Frames, readWait}},
        {"key", {Kind::Key, readKey}},
        {"step", {Kind::Step, readStep}},
    };
    // Handled apart from the table because its argument goes into `file`, which a Reader has no
    // access to. The name is a single word, so it cannot hold spaces.
    if (name == "screenshot") {
        c.kind = Kind::Screenshot;
        return words >> file ? Reason() : Reason("missing file name");
    }
    if (auto it = kWithArguments.find(name); it != kWithArguments.end()) {
        c.kind = it->second.first;
        return it->second.second(words, c);
    }
    return "unknown command " + quoted(name);
}

// `raw` fit for a one-line message: control characters and other bytes that are no printable
// ASCII shown as escapes, so a bad line cannot break or recolour the terminal.
std::string printable(std::string_view raw) {
    std::string out;
    for (const unsigned char c : raw) {
        // A backslash is doubled so that a script's own "\x1b" cannot be mistaken for an escaped
        // byte.
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            // Five characters hold the backslash, the x, two hex digits and the closing null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out;
}

// At most the first 80 characters of `raw`, printable, for quoting in an error.
std::string clipped(std::string_view raw) {
    constexpr std::size_t kQuoted = 80;
    // The cut comes before the escaping, so 80 bytes may print as up to 320 characters.
    return raw.size() > kQuoted ? printable(raw.substr(0, kQuoted)) + "..." : printable(raw);
}

std::string lineError(int line, std::string_view raw, const std::string& why) {
    return "script line " + std::to_string(line) + ": " + why + ": '" + clipped(raw) + "'";
}

// The whole text of a script, read in chunks while its lines and its size stay within the
// caps, so a stream that never ends or never breaks its line is cut off at a cap.
std::optional<std::string> readText(std::istream& in, std::string& error) {
    std::string text;
    std::size_t lineStart = 0;
    int line = 1;
    char chunk[16384];
    // The last read usually comes up short and fails, yet its bytes count: 20000 bytes arrive as
    // 16384 and then 3616.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const std::size_t scanned = text.size();
        text.append(chunk, std::size_t(in.gcount()));
        // The search resumes at the newly added bytes, while lineStart and line carry over between
        // chunks, so a line may span several of them.
        for (std::size_t at = text.find('\n', scanned); at != std::string::npos;
             at = text.find('\n', at + 1)) {
            if (at - lineStart > kMaxScriptLineBytes) break;
            lineStart = at + 1;
            ++line;
        }
        const std::string_view current = std::string_view(text).substr(lineStart);
        // A newline left in `current` means the loop above stopped at a finished line over the
        // cap; the size test catches a line that has not ended yet.
        if (current.find('\n') != std::string_view::npos || current.size() > kMaxScriptLineBytes) {
            error = lineError(line, current, "longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
            return std::nullopt;
        }
        // Tested once per chunk, so the text held passes the cap by at most one chunk.
        if (text.size() > kMaxScriptBytes) {
            error = lineError(line, current,
                              "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes");
            return std::nullopt;
        }
    }
    return text;
}

// A line's text before any comment.
std::string_view commandPart(std::string_view raw) { return raw.substr(0, raw.find('#')); }

// These are the blanks that >> skips, so a line that passes has a name for readCommand to read.
// Counting \r among them lets blank lines with Windows endings pass as empty.
bool hasCommand(std::string_view raw) {
    return commandPart(raw).find_first_not_of(" \t\r\v\f") != std::string_view::npos;
}

// Each line of `text`, in order.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    for (std::size_t start = 0; start < text.size();) {
        // Without a further newline the end is the text's size, and the next start lies past it. A
        // closing newline therefore adds no empty last line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

// One line's command, or why it cannot be read.
Reason readCommand(std::string_view raw, Script& script, Command& c) {
    std::istringstream words{std::string(commandPart(raw))};
    std::string name;
    words >> name;
    std::string file;
    Reason why = readArguments(name, words, c, file);
    // Leftover words are an error: "tap 1 2 3" is refused for the '3'.
    if (std::string extra; why.empty() && words >> extra)
        why = "unexpected " + quoted(extra) + " after the command";
    // The file is stored only once the whole line has been accepted, and its index is the size
    // before the push: 0 for the first screenshot.
    if (why.empty() && c.kind == Kind::Screenshot) {
        c.count = int(script.files.size());
        script.files.push_back(std::move(file));
    }
    return why;
}

}  // namespace

std::optional<Script> parseScript(std::istream& in, std::string& error) {
    const std::optional<std::string> text = readText(in, error);
    if (!text) return std::nullopt;
    Script script;
    std::size_t commands = 0;
    forEachLine(*text, [&](std::string_view raw) { commands += hasCommand(raw) ? 1 : 0; });
    script.commands.reserve(commands);
    int line = 0;
    bool failed = false;
    forEachLine(*text, [&](std::string_view raw) {
        ++line;
        // forEachLine cannot be stopped early, so after a failure the remaining visits return at
        // once and the first error stays.
        if (failed || !hasCommand(raw)) return;
        Command c;
        c.line = line;
        if (Reason why = readCommand(raw, script, c); !why.empty()) {
            error = "script line " + std::to_string(line) + ": cannot read '" + clipped(commandPart(raw)) +
                    "': " + printable(why);
            failed = true;
            return;
        }
        script.commands.push_back(c);
    });
    if (failed) return std::nullopt;
    return script;
}

}  // namespace platform::desktop
