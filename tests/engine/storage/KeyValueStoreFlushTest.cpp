/*
 * Checks what starting and flushing a store does to its directory: which files are replaced, kept
 * or removed, with which mode, and what is logged. Results are read back from disk, through a
 * fresh store or the raw file, so a value held only in memory cannot pass. Child processes play a
 * second game, a live writer holding a lock, and a game that has run out of file descriptors.
 */
#include "engine/host/HostLog.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FixtureAssets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::KeyValueStore;
using testsupport::runInChild;
using testsupport::TempDir;
namespace fs = std::filesystem;
using storetest::namesIn;
using storetest::readFile;
using storetest::writeFile;

namespace {

// Each call is a game start of its own: it reads the file anew and also clears stale temporaries.
// It gives 1 when no level is stored.
int bestLevelIn(const fs::path& dir) { return KeyValueStore(dir).getInteger("BestLevel", 1); }

mode_t modeOf(const fs::path& p) {
    // lstat reports on a link itself and not its target. The mask below drops the file type bits,
    // so that only the permission bits are compared.
    struct stat s {};
    ::lstat(p.c_str(), &s);
    return s.st_mode & 07777;
}

// Keeps the host log's lines for as long as it lives.
class RecordingLog final : public engine::LogSink {
public:
    // Installing a sink returns the one before it, which the destructor puts back, so nested
    // recorders have to end in reverse order.
    RecordingLog() : previous_(engine::setHostLogSink(this)) {}
    ~RecordingLog() override { engine::setHostLogSink(previous_); }
    // The priority is dropped; tag and text are joined as "riddle: ...", the form the tests
    // compare with.
    void write(engine::LogPriority, std::string_view tag, std::string_view text) override {
        lines.push_back(std::string(tag) + ": " + std::string(text));
    }
    std::vector<std::string> lines;

private:
    engine::LogSink* previous_;
};

TEST(KeyValueStore, FlushNeverWritesThroughALinkBesideTheStore) {
    TempDir dir;
    const fs::path victim = dir.path() / "victim";
    writeFile(victim, "precious");
    // Links at every name an older game would have used for its temporary, and a few more.
    for (const std::string& name :
         {"store.json.tmp." + std::to_string(::getpid()), std::string("store.json.tmp.1"),
          std::string("store.json.tmp"), std::string("store.json.tmp.0")})
        fs::create_symlink(victim, dir.path() / name);
    // The planted links survive this start, so the directory ends up with the victim, four links
    // and the store: six entries.
    KeyValueStore store(dir.path());
    // Ten flushes, for levels 2 to 11, give a temporary name that changes with each save several
    // chances to meet a planted link.
    for (int level = 2; level < 12; ++level) {
        store.setInteger("BestLevel", level);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(bestLevelIn(dir.path()), 11);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "store.json")));
    // Only the store was added: no temporary is left behind.
    EXPECT_EQ(namesIn(dir.path()).size(), 6u);
}

TEST(KeyValueStore, FlushKeepsTheStoresModeAndMakesANewStorePrivate) {
    TempDir dir;
    KeyValueStore store(dir.path());
    store.setInteger("BestLevel", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(modeOf(dir.path() / "store.json"), 0600u);
    ::chmod((dir.path() / "store.json").c_str(), 0640);
    // The mode was changed from outside while the store was open. A flush that gave the
    // replacement its default mode would bring back 0600.
    store.setInteger("BestLevel", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(modeOf(dir.path() / "store.json"), 0640u);
}

TEST(KeyValueStore, AStoreThatIsALinkBecomesAFileOfItsOwnAndTheLogSaysSoOnce) {
    TempDir dir;
    const fs::path synced = dir.path() / "synced.json";
    writeFile(synced, R"({"BestLevel": 7})");
    fs::create_symlink(synced, dir.path() / "store.json");
    // Installed before the store exists, so that messages from its start would be recorded as
    // well.
    RecordingLog log;
    KeyValueStore store(dir.path());
    EXPECT_EQ(store.getInteger("BestLevel", 1), 7);  // read through the link
    store.setInteger("BestLevel", 8);
    ASSERT_TRUE(store.flush());
    // By now store.json is a regular file, so this second flush has no link to report and the log
    // stays at one line.
    store.setInteger("BestLevel", 9);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(synced), R"({"BestLevel": 7})");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.path() / "store.json")));
    EXPECT_EQ(bestLevelIn(dir.path()), 9);
    const std::string file = (dir.path() / "store.json").string();
    ASSERT_EQ(log.lines,
              (std::vector<std::string>{"riddle: " + file + " was a link to " + synced.string() +
                                        "; progress is saved in " + file + " itself from now on, and " +
                                        synced.string() + " is left as it was"}));
}

TEST(KeyValueStore, TwoGamesFlushingOneDirectoryNeverLoseEachOthersSaves) {
    TempDir dir;
    // Each round is a game start (which clears stale temporaries) and a flush, as two games
    // in separate PID namespaces sharing a data directory would do.
    auto game = [&](int base) {
        // base is copied because it is gone once game returns, while dir outlives both writers and
        // may be held by reference.
        return [&dir, base] {
            for (int round = 0; round < 40; ++round) {
                KeyValueStore store(dir.path());
                store.setInteger("Game" + std::to_string(base), round);
                // If the other game's start removed this writer's temporary in mid-flush, the
                // failure would show here.
                if (!store.flush()) return 1;
            }
            return 0;
        };
    };
    const pid_t other = ::fork();
    // _exit keeps the child from returning into the test runner and from running the TempDir
    // destructor on the shared directory.
    if (other == 0) ::_exit(game(2)());
    const auto mine = runInChild(game(1));
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_EQ(mine.status, 0) << mine.err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"store.json"}));
}

TEST(KeyValueStore, OnlyTemporariesOfEndedWritersAreRemovedAtStart) {
    TempDir dir;
    const fs::path victim = dir.path() / "victim";
    writeFile(victim, "precious");
    // Everything here must still be there after the start. The other two names written below
    // belong to unlocked regular files with the store's prefix, and those have to go.
    const std::vector<std::string> kept = {
        "other.tmp.9",               // another file's
        "store.json.tmp.locked",     // a live writer's, in any PID namespace
        "store.json.tmp.link",       // a link is no writer's temporary
        "store.json.tmp.directory",  // nor is a directory
    };
    // The text is cut off before its closing brace, like that of a writer killed halfway.
    for (const char* name :
         {"store.json.tmp.0123456789abcdef", "store.json.tmp.4242", "other.tmp.9", "store.json.tmp.locked"})
        writeFile(dir.path() / name, "{\"BestLevel\": 9");
    fs::create_symlink(victim, dir.path() / "store.json.tmp.link");
    fs::create_directory(dir.path() / "store.json.tmp.directory");
    int lockPipe[2] = {0, 0};
    ASSERT_EQ(::pipe(lockPipe), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // The lock lives as long as this process keeps the descriptor open, so the holder sleeps
        // until it is killed, after the check.
        const int fd = ::open((dir.path() / "store.json.tmp.locked").c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        char c = 0;
        (void)!::write(lockPipe[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has written its byte, which it does after taking the lock. Without
    // this wait the store could start before the file is locked.
    ASSERT_EQ(::read(lockPipe[0], &c, 1), 1);
    writeFile(dir.path() / "store.json", R"({"BestLevel":40})");
    // This call is the start under test, made while the holder is alive. Reading 40 shows that the
    // store was used and not a temporary holding 9.
    EXPECT_EQ(bestLevelIn(dir.path()), 40);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    std::vector<std::string> expected = kept;
    expected.push_back("store.json");
    expected.push_back("victim");
    // Sorted because namesIn is compared as a whole list, in which order counts.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
    EXPECT_EQ(readFile(victim), "precious");
}

TEST(KeyValueStore, FailedFlushKeepsTheOldFileAndSaysSoOnce) {
    TempDir dir;
    {
        KeyValueStore store(dir.path());
        store.setInteger("BestLevel", 9);
        ASSERT_TRUE(store.flush());
    }
    // No descriptor left for the temporary makes the write fail, for root too.
    const auto flushed = runInChild([&] {
        // Opened before the limit is lowered, since reading the file needs a descriptor too.
        KeyValueStore store(dir.path());
        store.setInteger("BestLevel", 10);
        // dup returns the lowest free number, so every number below it is in use. With 0 to 2 open
        // it gives 3, and a limit of 3 allows only 0 to 2, so the next open fails with EMFILE.
        const int next = ::dup(0);
        ::close(next);
        const rlimit limit{rlim_t(next), rlim_t(next)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // Both flushes have to fail for exit code 0; the second is there to show that the message
        // is not repeated.
        return !store.flush() && !store.flush() ? 0 : 1;
    });
    EXPECT_EQ(flushed.status, 0);
    // Once, naming where progress goes and why, and nothing of the temporary file.
    EXPECT_EQ(flushed.err, "E/riddle: cannot save progress to " + dir.path().string() + ": " +
                               std::strerror(EMFILE) + "\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"store.json"}));
    // The level is still the 9 saved before the child ran, not the 10 that could not be written.
    EXPECT_EQ(bestLevelIn(dir.path()), 9);
}

}  // namespace
