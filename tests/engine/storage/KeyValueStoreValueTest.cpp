/*
 * Checks how the store treats single JSON values, by splicing each as raw text into a fresh
 * store.json. Values of a foreign key are compared as text after a flush, while values under
 * BestLevel go through getInteger(), which gives the number or the caller's default with a
 * warning. The last test joins both sides: a stored value that cannot be read as an integer moves
 * to another key when setInteger() replaces it.
 */
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/StoreFiles.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using engine::KeyValueStore;
using testsupport::TempDir;
namespace fs = std::filesystem;
using storetest::readFile;
using storetest::writeFile;

namespace {

// Values of a key the game does not use, each expected back in the file exactly as written.
const char* const kForeignValues[] = {
    "18446744073709551615",
    "-9223372036854775809",
    "123456789012345678901234567890",
    "40.0",
    "1.0E5",
    "-0",
    "0.1000",
    "\"caf\\u00e9 \\\"quoted\\\"\"",
    "{\"a\": [1, 2.50, {\"b\": null}]}",
    "[ ]",
    "true",
    "null",
};

TEST(KeyValueStore, ForeignValuesSurviveAFlushExactlyAsWritten) {
    for (const char* value : kForeignValues) {
        SCOPED_TRACE(value);
        TempDir dir;
        writeFile(dir.path() / "store.json", std::string("{\"BestLevel\": 3, \"Extra\": ") + value + "}");
        KeyValueStore store(dir.path());
        store.setInteger("BestLevel", 4);
        ASSERT_TRUE(store.flush());
        const std::string text = readFile(dir.path() / "store.json");
        // Comparing parsed values is not enough: 123456789012345678901234567890 parses to a
        // double, so lost digits could go unnoticed. The search also expects one blank after the
        // colon.
        EXPECT_NE(text.find(std::string("\"Extra\": ") + value), std::string::npos) << text;
        const auto doc = nlohmann::json::parse(text);
        EXPECT_EQ(doc["Extra"], nlohmann::json::parse(value));
        EXPECT_EQ(doc["BestLevel"], 4);
    }
}

// One table row. `stored` is raw JSON text, so a string has to bring its own quotes.
struct Reading {
    const char* stored;
    int expected;  // what getInteger answers with a default of 1
    bool warns;
};

// The value counts, not the spelling: 4e1 and 4.00E1 are both 40. At the edge, 2147483647 still
// reads as itself, while 2147483648 is one too large and gives the default 1.
const Reading kReadings[] = {
    {"40", 40, false},
    {"40.0", 40, false},
    {"4e1", 40, false},
    {"4.00E1", 40, false},
    {"-0.0", 0, false},
    {"2147483647", 2147483647, false},
    {"-2147483648", -2147483648, false},
    {"2147483648", 1, true},
    {"-2147483649", 1, true},
    {"18446744073709551615", 1, true},
    {"40.5", 1, true},
    {"\"40\"", 1, true},
    {"null", 1, true},
    {"[40]", 1, true},
    {"1e300", 1, true},
};

TEST(KeyValueStore, OnlyValuesThatAre32BitIntegersReadAsThemOthersWarnOnce) {
    for (const auto& r : kReadings) {
        SCOPED_TRACE(r.stored);
        TempDir dir;
        writeFile(dir.path() / "store.json", std::string("{\"BestLevel\": ") + r.stored + "}");
        testing::internal::CaptureStderr();
        KeyValueStore store(dir.path());
        EXPECT_EQ(store.getInteger("BestLevel", 1), r.expected);
        // Asked twice because both answers must agree, yet the capture, open since before the
        // constructor, may hold one warning line at most.
        EXPECT_EQ(store.getInteger("BestLevel", 1), r.expected);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), r.warns ? 1 : 0) << err;
        if (r.warns) {
            EXPECT_NE(err.find("BestLevel"), std::string::npos) << err;
        }
    }
}

TEST(KeyValueStore, AnUnusableValueIsKeptUnderAnotherKeyBeforeARaiseOverwritesIt) {
    TempDir dir;
    // The name BestLevel.unusable is already taken by "older", so 40.5 has to go to
    // BestLevel.unusable.1.
    writeFile(dir.path() / "store.json", R"({"BestLevel": 40.5, "BestLevel.unusable": "older"})");
    KeyValueStore store(dir.path());
    // Read before the capture starts, so that the warning from this read is not mistaken for the
    // one from setInteger().
    EXPECT_EQ(store.getInteger("BestLevel", 1), 1);
    testing::internal::CaptureStderr();
    store.setInteger("BestLevel", 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("BestLevel.unusable.1"), std::string::npos) << err;
    ASSERT_TRUE(store.flush());
    const auto doc = nlohmann::json::parse(readFile(dir.path() / "store.json"));
    EXPECT_EQ(doc, (nlohmann::json{
                       {"BestLevel", 2}, {"BestLevel.unusable", "older"}, {"BestLevel.unusable.1", 40.5}}));
    // A second raise has nothing left to keep.
    testing::internal::CaptureStderr();
    store.setInteger("BestLevel", 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
