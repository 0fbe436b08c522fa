/*
 * Checks how the store carries integers to and from store.json: a value goes from memory through
 * flush() to disk, and is read back by a second store or by a plain JSON parse. Each test works in
 * a temporary directory of its own, so what it finds there comes from its own writes. The later
 * tests look at the file while it is being replaced, first through a reader that stays open, then
 * with two forked processes flushing at once.
 */
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::KeyValueStore;
using testsupport::TempDir;
namespace fs = std::filesystem;
using storetest::readFile;
using storetest::writeFile;

namespace {

TEST(KeyValueStore, ValuesSurviveAFlushAndANewStore) {
    TempDir dir;
    {
        // The test does not make "nested", so the store has to create it. The block ends the first
        // store's life before the second opens, which leaves the file to carry the 7.
        KeyValueStore store(dir.path() / "nested");
        EXPECT_EQ(store.getInteger("BestLevel", 1), 1);
        store.setInteger("BestLevel", 7);
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore again(dir.path() / "nested");
    EXPECT_EQ(again.getInteger("BestLevel", 1), 7);
    // The flush leaves only the file itself behind.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path() / "nested")) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"store.json"});
}

TEST(KeyValueStore, KeysTheGameDoesNotUseSurviveEveryFlush) {
    TempDir dir;
    // 99999999999 does not fit 32 bits, so the test fails if a flush passes foreign numbers
    // through an int.
    writeFile(dir.path() / "store.json",
              R"({"BestLevel": 3, "sound": {"on": true}, "name": "x", "big": 99999999999})");
    KeyValueStore store(dir.path());
    store.setInteger("BestLevel", 4);
    ASSERT_TRUE(store.flush());
    const auto doc = nlohmann::json::parse(readFile(dir.path() / "store.json"));
    EXPECT_EQ(doc["BestLevel"], 4);
    EXPECT_EQ(doc["sound"]["on"], true);
    EXPECT_EQ(doc["name"], "x");
    EXPECT_EQ(doc["big"], 99999999999LL);
}

TEST(KeyValueStore, CorruptFileReadsAsEmptyAndIsKeptAsideWithoutOverwriting) {
    TempDir dir;
    const fs::path file = dir.path() / "store.json";
    const char* corrupt[] = {"{\"BestLevel\": 5", "[1, 2]", "", "\x01\x02garbage"};
    int n = 0;
    // The rounds share one directory, so files set aside earlier are still there: round 0 expects
    // store.json.corrupt, round 1 store.json.corrupt.1, and so on up to .3. "[1, 2]" is valid JSON
    // but not an object, and an empty file counts as corrupt too.
    for (const char* text : corrupt) {
        SCOPED_TRACE(n);
        writeFile(file, text);
        testing::internal::CaptureStderr();
        KeyValueStore store(dir.path());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getInteger("BestLevel", 1), 1);
        EXPECT_NE(err.find("W/riddle: "), std::string::npos);
        const fs::path aside = n == 0 ? fs::path(file.string() + ".corrupt")
                                      : fs::path(file.string() + ".corrupt." + std::to_string(n));
        EXPECT_EQ(readFile(aside), text);
        EXPECT_FALSE(fs::exists(file));
        ++n;
    }
}

TEST(KeyValueStore, FlushOverAnOpenReaderReplacesTheFileWhole) {
    TempDir dir;
    KeyValueStore store(dir.path());
    store.setInteger("BestLevel", 2);
    ASSERT_TRUE(store.flush());
    std::ifstream reader(dir.path() / "store.json");  // the old file stays readable as it was
    store.setInteger("BestLevel", 3);
    ASSERT_TRUE(store.flush());
    // These bytes are asked for only after the second flush. Had it written in place, the reader
    // would find 3 here instead of 2.
    const std::string old{std::istreambuf_iterator<char>(reader), {}};
    EXPECT_EQ(nlohmann::json::parse(old)["BestLevel"], 2);
    EXPECT_EQ(nlohmann::json::parse(readFile(dir.path() / "store.json"))["BestLevel"], 3);
}

TEST(KeyValueStore, TwoProcessesFlushingOneDirectoryNeverLeaveABrokenFile) {
    TempDir dir;
    constexpr int kFlushes = 100;
    // Each copy of the game writes values of its own range, flushing after every one.
    auto writer = [&](int base) {
        KeyValueStore store(dir.path());
        bool ok = true;
        for (int i = 0; i < kFlushes; ++i) {
            store.setInteger("BestLevel", base + i);
            // flush() stands first so that it still runs after an earlier one has failed.
            ok = store.flush() && ok;
        }
        ::_exit(ok ? 0 : 1);
    };
    const pid_t first = ::fork();
    // The child ends inside writer() through _exit, so it runs neither the parent's checks below
    // nor the destructors and exit handlers it inherited.
    if (first == 0) writer(1000);
    const pid_t second = ::fork();
    if (second == 0) writer(2000);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    auto valid = [](int v) {
        return (v >= 1000 && v < 1000 + kFlushes) || (v >= 2000 && v < 2000 + kFlushes);
    };
    int reads = 0;
    int running = 2;
    int statusFirst = -1, statusSecond = -1;
    while (running > 0) {
        std::ifstream in(dir.path() / "store.json");
        if (in) {
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            const auto doc = nlohmann::json::parse(text, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << "a reader saw a broken file: " << text;
            // A missing key gives 0, which lies in neither range and fails.
            ASSERT_TRUE(valid(doc.value("BestLevel", 0))) << text;
            ++reads;
        }
        // With WNOHANG, waitpid returns 0 for a child still running and its status stays -1. A
        // reaped child's status is no longer -1, so it is not waited for or counted twice.
        for (auto [pid, status] : {std::pair{first, &statusFirst}, std::pair{second, &statusSecond}})
            if (*status == -1 && ::waitpid(pid, status, WNOHANG) == pid) --running;
    }
    EXPECT_TRUE(WIFEXITED(statusFirst) && WEXITSTATUS(statusFirst) == 0);
    EXPECT_TRUE(WIFEXITED(statusSecond) && WEXITSTATUS(statusSecond) == 0);
    EXPECT_GT(reads, 0);
    // The last writer wins with one of its final values, and no temporary file is left.
    const int last = KeyValueStore(dir.path()).getInteger("BestLevel", 0);
    // The very last flush is also the final one of its process, so the value is 1099 or 2099.
    EXPECT_TRUE(last == 1000 + kFlushes - 1 || last == 2000 + kFlushes - 1) << last;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"store.json"});
}

}  // namespace
