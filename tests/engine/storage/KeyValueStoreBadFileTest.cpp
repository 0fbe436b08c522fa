/*
 * Starts the store over entries that cannot be read, files over its size or depth cap and a file
 * that just fits, then checks what it reads, warns and leaves on disk. The refused cases run in a
 * child process, which keeps their stderr and exit status apart from the test's own. An unreadable
 * entry stays in place and the flush fails, while a file over a cap is set aside and the flush
 * succeeds. In both cases the game reads its default level and prints one warning line.
 */
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

using engine::KeyValueStore;
using testsupport::runInChild;
using testsupport::TempDir;
namespace fs = std::filesystem;
using storetest::namesIn;
using storetest::readFile;
using storetest::writeFile;

namespace {

// Compared byte for byte after a refused start. It also begins the oversized files, where it is
// followed by valid padding in the case one byte over, so that size alone is the reason to refuse
// that file.
const std::string kProgress = R"({"BestLevel":40,"Extra":"keep"})";

// A closing newline adds no empty entry: "a\n" gives one line and an empty text gives none, so the
// size is the number of warnings.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The depth counts the arrays alone, not the object around them: nested(2) ends in "deep": [[]]}.
std::string nested(int depth) {
    return R"({"BestLevel": 40, "deep": )" + std::string(std::size_t(depth), '[') +
           std::string(std::size_t(depth), ']') + "}";
}

// A game start over the data directory: read the best level, then raise and flush it. The
// child exits 0 when the store read as empty and the flush answered `flushWrites`.
std::function<int()> startAndRaise(const fs::path& dir, bool flushWrites) {
    // Both values are captured by copy, since the returned function outlives the parameters. Exit
    // code 3 means that a stored level got through, as the default is 1 and the test files hold
    // 40; 4 means that the flush gave the other answer.
    return [dir, flushWrites] {
        KeyValueStore store(dir);
        if (store.getInteger("BestLevel", 1) != 1) return 3;
        store.setInteger("BestLevel", 2);
        return store.flush() == flushWrites ? 0 : 4;
    };
}

// A bad store entry made by `make`, and what the warning about it must say.
struct BadFileCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    // Only a part of the warning, searched for as a substring; for a failed read or a link loop it
    // is the system's own error text.
    const char* reason;
};

// Each exists but cannot be read, so it must be left untouched.
const BadFileCase kUnreadable[] = {
    {"directoryAtTheName", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file"},
    {"fifoThatNoOneWrites", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, "not a regular file"},
    {"linkToAnEndlessDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     "not a regular file"},
    {"linkToNothing", [](const fs::path& f) { fs::create_symlink("gone.json", f); }, "a link to nothing"},
    {"readFailsWithAnIoError", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
     "Input/output error"},
    {"linkToItself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, "Too many levels"},
};

TEST(KeyValueStore, AStoreThatCannotBeReadIsNeverReplacedAndWarnsOnce) {
    for (const auto& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "store.json";
        c.make(file);
        // symlink_status does not follow links, so a link counts as a link even when its target is
        // missing or is itself.
        const auto before = fs::symlink_status(file).type();
        const auto start = runInChild(startAndRaise(dir.path(), /*flushWrites=*/false));
        EXPECT_EQ(start.status, 0) << start.err;
        const auto errLines = lines(start.err);
        ASSERT_EQ(errLines.size(), 1u) << start.err;
        EXPECT_NE(errLines[0].find(file.string()), std::string::npos) << errLines[0];
        EXPECT_NE(errLines[0].find(c.reason), std::string::npos) << errLines[0];
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        // Neither a temporary nor a .corrupt copy may appear beside the entry.
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"store.json"});
    }
}

TEST(KeyValueStore, AFileThisUserMayNotReadKeepsItsProgress) {
    TempDir dir;
    const fs::path file = dir.path() / "store.json";
    writeFile(file, kProgress);
    fs::permissions(file, fs::perms::none);
    // Root reads any file, so the game runs as nobody, as a player without the right would.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    const auto start = runInChild([&] {
        // The group has to change first, because a process that has given up root may no longer
        // change it. Code 5 tells a failed switch apart from the 3 and 4 of startAndRaise.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 5;
        return startAndRaise(dir.path(), false)();
    });
    EXPECT_EQ(start.status, 0) << start.err;
    ASSERT_EQ(lines(start.err).size(), 1u) << start.err;
    EXPECT_NE(start.err.find("Permission denied"), std::string::npos) << start.err;
    EXPECT_EQ(readFile(file), kProgress);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"store.json"});
}

// Each is over a cap, so it is kept aside whole as store.json.corrupt.
const BadFileCase kOverCap[] = {
    {"halfAGigabyte", [](const fs::path& f) { writeFile(f, kProgress), fs::resize_file(f, 512u << 20); },
     "bytes"},
    {"oneByteOverTheCap",
     [](const fs::path& f) {
         // Filling up to the cap takes kMaxFileBytes - size spaces, and the + 1 makes the file one
         // byte too long.
         writeFile(f, kProgress + std::string(KeyValueStore::kMaxFileBytes - kProgress.size() + 1, ' '));
     },
     "bytes"},
    {"nested50000Deep", [](const fs::path& f) { writeFile(f, nested(50000)); }, "deeper"},
    {"nested20000Deep", [](const fs::path& f) { writeFile(f, nested(20000)); }, "deeper"},
    {"oneLevelOverTheCap", [](const fs::path& f) { writeFile(f, nested(KeyValueStore::kMaxDepth + 1)); },
     "deeper"},
};

TEST(KeyValueStore, AStoreOverTheSizeOrDepthCapIsKeptAsideAndTheGameStarts) {
    for (const auto& c : kOverCap) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "store.json";
        c.make(file);
        // Taken before the start, which moves the file away. Comparing sizes later also avoids
        // reading half a gigabyte back.
        const auto size = fs::file_size(file);
        const auto start = runInChild(startAndRaise(dir.path(), /*flushWrites=*/true));
        EXPECT_EQ(start.status, 0) << start.err;
        ASSERT_EQ(lines(start.err).size(), 1u) << start.err;
        EXPECT_NE(start.err.find(c.reason), std::string::npos) << start.err;
        EXPECT_NE(start.err.find("store.json.corrupt"), std::string::npos) << start.err;
        EXPECT_EQ(fs::file_size(dir.path() / "store.json.corrupt"), size);
        // The new store holds the raised level alone; nothing from the refused file is carried
        // over.
        EXPECT_EQ(nlohmann::json::parse(readFile(file)), (nlohmann::json{{"BestLevel", 2}}));
    }
}

TEST(KeyValueStore, AStoreJustWithinTheCapsReads) {
    TempDir dir;
    // Both caps are met exactly in one file, which shows that the limits themselves are still
    // allowed. The newlines after the closing brace are valid JSON whitespace.
    const std::string deep = nested(KeyValueStore::kMaxDepth);
    writeFile(dir.path() / "store.json",
              deep + std::string(KeyValueStore::kMaxFileBytes - deep.size(), '\n'));
    testing::internal::CaptureStderr();
    KeyValueStore store(dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store.getInteger("BestLevel", 1), 40);
}

}  // namespace
