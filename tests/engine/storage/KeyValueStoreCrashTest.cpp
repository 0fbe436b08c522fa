#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

using engine::KeyValueStore;
using testsupport::TempDir;
namespace fs = std::filesystem;
using storetest::readFile;

namespace {

// Flushes rising best levels from `first` on until killed, saying on `ready` when the first
// flush is done; a slowed writer pauses between small chunks, so that kills land inside writes.
[[noreturn]] void flushUntilKilled(const fs::path& dir, int first, bool slowed, int ready) {
    KeyValueStore store(dir);
    if (slowed) store.setWritePacing({4096, [] { ::usleep(200); }});
    for (int level = first;; ++level) {
        store.setInteger("BestLevel", level);
        store.flush();
        if (level == first) (void)!::write(ready, "r", 1);
    }
}

TEST(KeyValueStore, AFlushKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    TempDir dir;
    const std::string pad(200000, 'p');  // long enough that a write takes many chunks
    std::ofstream(dir.path() / "store.json")
        << nlohmann::json{{"BestLevel", 1}, {"Extra", "keep"}, {"pad", pad}}.dump();
    std::mt19937 random(20241223);
    int best = 1;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool slowed = round % 2 == 1;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) flushUntilKilled(dir.path(), best + 1, slowed, ready[1]);
        ASSERT_GT(child, 0);
        char byte = 0;
        // However loaded the machine, each round kills a writer that has flushed at least once.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string text = readFile(dir.path() / "store.json");
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "torn store: " << text.substr(0, 200);
        EXPECT_EQ(doc.value("Extra", ""), "keep");
        EXPECT_EQ(doc.value("pad", ""), pad);
        const int now = doc.value("BestLevel", 0);
        ASSERT_GT(now, best) << "progress went back or its first flush was lost";
        best = now;
    }
    // The next start clears the temporary files the killed writers left.
    KeyValueStore next(dir.path());
    EXPECT_EQ(next.getInteger("BestLevel", 0), best);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"store.json"});
}

}  // namespace
