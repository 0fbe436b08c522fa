#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class EngineObserver;

// Integers under string keys, kept in `store.json` in the data directory.
class KeyValueStore {
public:
    // Reads `dataDir`/store.json; an empty `dataDir` keeps the values in memory only.
    // A file that cannot be parsed reads as empty and is moved aside as store.json.corrupt.
    explicit KeyValueStore(std::filesystem::path dataDir, EngineObserver* observer = nullptr);

    int getInteger(const std::string& key, int defaultValue) const;
    void setInteger(const std::string& key, int value);
    // Writes the whole file atomically; returns false (with a warning) when it cannot.
    bool flush();

    std::filesystem::path filePath() const;

private:
    void load();
    void keepCorruptFileAside();

    std::filesystem::path dataDir_;
    EngineObserver* observer_;
    std::map<std::string, int> values_;
    // Keys that hold anything but an integer, as JSON text, carried through every flush.
    std::map<std::string, std::string> foreign_;
};

}  // namespace engine
