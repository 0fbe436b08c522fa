/*
 * Keeps integers by key in memory and saves them as one JSON object. Loading happens once, in the
 * constructor; later changes reach the disk only through flush(), which writes a temporary file
 * and renames it over the old one. Values that are not plain ints travel through untouched as JSON
 * text.
 */
#include "engine/KeyValueStore.h"

#include "engine/EngineObserver.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "store.json";

void warn(const std::string& text) { std::fprintf(stderr, "warning: %s\n", text.c_str()); }

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero result counts as failure too; otherwise the loop could spin without progress.
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// On POSIX systems the rename itself may be lost in a crash until the directory holding the name
// is synced.
bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

KeyValueStore::KeyValueStore(fs::path dataDir, EngineObserver* observer)
    : dataDir_(std::move(dataDir)), observer_(observer) {
    if (!dataDir_.empty()) load();
}

fs::path KeyValueStore::filePath() const { return dataDir_.empty() ? fs::path() : dataDir_ / kFileName; }

void KeyValueStore::load() {
    std::ifstream in(filePath(), std::ios::binary);
    if (!in) return;  // a first start has no file
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        keepCorruptFileAside();
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        // An int must hold the value: 2147483648 is one past INT_MAX, so it goes to foreign_ as
        // text and is written back as it was.
        if (value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX)
            values_[key] = value.get<int>();
        else
            foreign_[key] = value.dump();
    }
}

void KeyValueStore::keepCorruptFileAside() {
    const fs::path file = filePath();
    fs::path aside = file;
    aside += ".corrupt";
    // Nothing is ever overwritten: a second corrupt file gets a number.
    for (int n = 1; fs::exists(aside); ++n) {
        // Each try starts again from the plain name, giving store.json.corrupt, then
        // store.json.corrupt.1, then store.json.corrupt.2.
        aside = file;
        aside += ".corrupt." + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        warn(file.string() + " cannot be parsed and cannot be moved aside (" + ec.message() + "); reading it as empty");
    else
        warn(file.string() + " cannot be parsed; kept aside as " + aside.string() + ", reading it as empty");
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    // A key lives in one map only, so the new integer replaces any foreign value.
    foreign_.erase(key);
    values_[key] = value;
    if (observer_) observer_->onStoreSet(key, value);
}

bool KeyValueStore::flush() {
    if (observer_) observer_->onStoreFlush();
    // A memory-only store has nothing to write and reports success, after the observer has been
    // told.
    if (dataDir_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    // This text came from dump() in load(), so it parses again.
    for (const auto& [key, text] : foreign_) doc[key] = nlohmann::json::parse(text);
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string bytes = doc.dump(2) + "\n";

    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    const fs::path file = filePath();
    // A temporary name of this process's own, so two copies of the game never share one.
    fs::path temp = file;
    // The temporary file sits beside the real one, because rename() replaces a file atomically
    // only within one file system.
    temp += ".tmp." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warn("cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    // The bytes must be on disk before the rename, or a crash could leave the final name pointing
    // at an incomplete file.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        warn("cannot write " + file.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place by now, so a failed sync warns but does not fail the flush.
    if (!syncDirectory(dataDir_)) warn("cannot sync " + dataDir_.string());
    return true;
}

}  // namespace engine
