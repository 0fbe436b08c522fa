#pragma once

#include "engine/storage/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

class EngineObserver;

// Integers under string keys, kept in `store.json` in the data directory.
class KeyValueStore {
public:
    // A store of integers is tiny; anything bigger, or with values nested more levels below
    // the top object than this, is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;

    // Reads `dataDir`/store.json; an empty `dataDir` keeps the values in memory only.
    // A file that cannot be parsed, or is over the size or depth cap, reads as empty and is
    // moved aside as store.json.corrupt; one that cannot be read at all is left alone, and
    // the values stay in memory only.
    explicit KeyValueStore(std::filesystem::path dataDir, EngineObserver* observer = nullptr);

    // The integer under `key`; a value that is no 32-bit integer reads as `defaultValue`,
    // with a warning the first time.
    int getInteger(const std::string& key, int defaultValue) const;
    // A value under `key` that was no integer is kept under another key first, with a warning.
    void setInteger(const std::string& key, int value);
    // Writes the whole file atomically; returns false when it is not written. A failed write
    // is reported once as "riddle: cannot save progress to DIR: reason" until one succeeds
    // (a store file that cannot be read is warned about once too). A store file that is a link
    // is replaced by a file of its own, its target left as it was, which the host log hears once.
    bool flush();

    std::filesystem::path filePath() const;
    // False when the store file exists but cannot be read, so flushes never replace it.
    bool isBackedByFile() const { return !dataDir_.empty() && !unreadable_; }
    // Stretches the flush's writes over time (see WritePacing).
    void setWritePacing(WritePacing pacing) { pacing_ = std::move(pacing); }

private:
    // A value as the file spells it, and the integer it stands for when it is one.
    struct Entry {
        std::string json;
        std::optional<int> integer;
    };

    void load();
    void loadText(const std::string& text);
    void keepCorruptFileAside(const std::string& reason);
    void keepUnusableValueAside(const std::string& key, const Entry& entry);
    // Says once on the host log that the link the store file was is now a file of its own.
    void reportReplacedLink(const std::filesystem::path& target);
    std::string render() const;

    std::filesystem::path dataDir_;
    EngineObserver* observer_;
    std::map<std::string, Entry> entries_;
    bool unreadable_ = false;
    WritePacing pacing_;
    // Keys already warned about as unusable, so a screen reading one each frame warns once.
    mutable std::set<std::string> warned_;
    bool reportedSaveFailure_ = false;
    bool reportedReplacedLink_ = false;
};

}  // namespace engine
