/*
 * Holds integers by key in memory and mirrors them to one JSON file. Construction loads the file;
 * setting a value changes just the map, and the disk sees it when a flush renders the whole map
 * and replaces the file. Each entry carries its JSON text beside the integer, so a value that is
 * no integer survives a load and a flush unchanged. A file that cannot be read, or is corrupt and
 * cannot be moved aside, sets a flag that makes later flushes return false without writing.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/host/EngineObserver.h"
#include "engine/host/HostLog.h"
#include "engine/storage/JsonMembers.h"
#include "engine/storage/StoreFileReader.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "store.json";
constexpr const char* kUnusableSuffix = ".unusable";

void warn(const std::string& text) { libraryLog(LogPriority::Warn, text); }

// The 32-bit integer a JSON value stands for: an integer in range, or a float of integral value.
std::optional<int> integerOf(const nlohmann::json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned comes first because is_number_integer is also true for unsigned values, and reading
    // one above the int64 range as signed would change its value.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= std::uint64_t(kMax) ? std::optional<int>(int(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= kMin && v <= kMax ? std::optional<int>(int(v)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 3.0 and 1e3 pass, 2.5 does not. The range test must precede the cast, since converting
        // an out-of-range double to int is undefined.
        if (std::isfinite(v) && v == std::trunc(v) && v >= kMin && v <= kMax) return int(v);
    }
    return std::nullopt;
}

// A value for a warning line: compact, on one line, cut short.
std::string shortly(const std::string& json) {
    const auto value = nlohmann::json::parse(json, nullptr, false);
    // Non-ASCII characters are written as escapes, so the cut at 60 bytes cannot split a UTF-8
    // sequence.
    const std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

// Parses `text`, telling whether any value sits deeper than `maxDepth`; deeper values are
// dropped as they are read, so a hostile file never builds a deep tree.
nlohmann::json parseCapped(const std::string& text, int maxDepth, bool& tooDeep) {
    tooDeep = false;
    const nlohmann::json::parser_callback_t cap = [&](int depth, nlohmann::json::parse_event_t,
                                                      nlohmann::json&) {
        // The top value has depth 0 and its members depth 1, so with a cap of 64 a value at 64
        // stays and one at 65 sets the flag.
        if (depth > maxDepth) tooDeep = true;
        return depth <= maxDepth;
    };
    return nlohmann::json::parse(text, cap, /*allow_exceptions=*/false);
}
}  // namespace

KeyValueStore::KeyValueStore(fs::path dataDir, EngineObserver* observer)
    : dataDir_(std::move(dataDir)),
      observer_(observer) {
    if (!dataDir_.empty()) load();
}

fs::path KeyValueStore::filePath() const { return dataDir_.empty() ? fs::path() : dataDir_ / kFileName; }

void KeyValueStore::load() {
    const fs::path file = filePath();
    StoreFileContents contents = readStoreFile(file, kMaxFileBytes);
    switch (contents.kind) {
        case StoreFileContents::Kind::Missing:
            break;
        case StoreFileContents::Kind::Unreadable:
            unreadable_ = true;
            warn(file.string() + " cannot be read (" + contents.reason +
                 "); progress is kept in memory only and the file is left as it is");
            // Returns instead of breaking, so the removal of temporaries below is skipped too.
            return;
        case StoreFileContents::Kind::TooLarge:
            keepCorruptFileAside("is over " + std::to_string(kMaxFileBytes) + " bytes");
            break;
        case StoreFileContents::Kind::Read:
            loadText(contents.bytes);
            break;
    }
    removeStaleTemporaries(file);
}

void KeyValueStore::loadText(const std::string& text) {
    bool tooDeep = false;
    const nlohmann::json doc = parseCapped(text, kMaxDepth, tooDeep);
    // Tested before the parse result: with its deep values dropped, the tree can still look like a
    // complete object.
    if (tooDeep) return keepCorruptFileAside("nests deeper than " + std::to_string(kMaxDepth));
    if (doc.is_discarded() || !doc.is_object()) return keepCorruptFileAside("cannot be parsed");
    // The text is walked again because the parsed tree has lost the spelling and spacing that a
    // flush writes back. The checks above establish the valid object this walk requires.
    for (const JsonMember& member : topLevelMembers(text)) {
        const auto value = nlohmann::json::parse(member.valueText, nullptr, false);
        // When a key is repeated, the later member replaces the earlier one.
        entries_[member.key] = Entry{std::string(member.valueText), integerOf(value)};
    }
}

void KeyValueStore::keepCorruptFileAside(const std::string& reason) {
    const fs::path file = filePath();
    fs::path aside = file;
    aside += ".corrupt";
    // symlink_status looks at the name itself, so a dangling link counts as taken too. With
    // .corrupt and .corrupt.1 present, the file moves to .corrupt.2.
    std::error_code ec;
    // Nothing is ever overwritten: a second corrupt file gets a number.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (!ec)
        return warn(file.string() + " " + reason + "; kept aside as " + aside.string() +
                    ", reading it as empty");
    // Left where it is, it must not be replaced either.
    unreadable_ = true;
    warn(file.string() + " " + reason + " and cannot be moved aside (" + ec.message() +
         "); progress is kept in memory only");
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.integer) return *it->second.integer;
    // The insert reports true just the first time a key goes in, which limits the warning to one
    // per key.
    if (warned_.insert(key).second)
        warn(filePath().string() + ": " + key + " holds " + shortly(it->second.json) +
             ", not a 32-bit integer; reading it as " + std::to_string(defaultValue));
    return defaultValue;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    const auto it = entries_.find(key);
    // Must come before the assignment below, which would destroy the old text.
    if (it != entries_.end() && !it->second.integer) keepUnusableValueAside(key, it->second);
    entries_[key] = Entry{std::to_string(value), value};
    if (observer_) observer_->onStoreSet(key, value);
}

void KeyValueStore::keepUnusableValueAside(const std::string& key, const Entry& entry) {
    std::string aside = key + kUnusableSuffix;
    // Steps past names already taken: if `a.unusable` exists, the value of `a` goes to
    // `a.unusable.1`.
    for (int n = 1; entries_.count(aside); ++n) aside = key + kUnusableSuffix + "." + std::to_string(n);
    const Entry kept = entry;  // `entry` lives in the map being added to
    entries_[aside] = kept;
    warn(filePath().string() + ": " + key + " held " + shortly(kept.json) +
         ", not a 32-bit integer; kept as " + aside + " before writing the new value");
}

void KeyValueStore::reportReplacedLink(const fs::path& target) {
    if (std::exchange(reportedReplacedLink_, true)) return;
    hostLog(LogPriority::Warn, "riddle",
            filePath().string() + " was a link to " + target.string() + "; progress is saved in " +
                filePath().string() + " itself from now on, and " + target.string() + " is left as it was");
}

std::string KeyValueStore::render() const {
    std::string text = "{";
    // The first entry follows a bare newline and later ones a comma, so there is no trailing
    // comma. The map is sorted, so members come out in key order, not in the order they were
    // loaded. An empty map renders as {} and a newline.
    const char* separator = "\n";
    for (const auto& [key, entry] : entries_) {
        text += separator;
        text +=
            "  " + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
        text += entry.json;
        separator = ",\n";
    }
    return text + (entries_.empty() ? "}\n" : "\n}\n");
}

bool KeyValueStore::flush() {
    if (observer_) observer_->onStoreFlush();
    // A store without a directory has nothing to write and reports success; one cut off from its
    // file reports failure.
    if (!isBackedByFile()) return dataDir_.empty();
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const AtomicWriteResult result = writeFileAtomically(filePath(), render(), pacing_);
    if (result.replaced) {
        // A success re-arms the failure report, so the next run of failed saves is logged once
        // again.
        reportedSaveFailure_ = false;
        // The new file can stand and still come with a problem, which is warned about without
        // failing the flush.
        if (!result.problem.empty()) warn(result.problem);
        if (!result.replacedLink.empty()) reportReplacedLink(result.replacedLink);
    } else if (!std::exchange(reportedSaveFailure_, true)) {
        // The player's words: where progress should go and why it did not, not how it is written.
        libraryLog(LogPriority::Error, "cannot save progress to " + dataDir_.string() + ": " + result.reason);
    }
    return result.replaced;
}

}  // namespace engine
