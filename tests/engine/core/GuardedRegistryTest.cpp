/*
 * Checks when a registry that may be changed in the middle of a walk really erases its entries. An
 * entry pairs an owner's address, the key for removal, with a shared string that is both its label
 * and the probe for its lifetime. Outside a walk a removal shrinks the registry at once; during
 * one it only hides the entry, and the erasing waits until the outermost walk is over.
 */
#include "engine/core/GuardedRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Owner {};

// An entry that owns something a walk may be using, and says when it is freed.
struct Entry {
    Owner* node;
    std::shared_ptr<std::string> payload;
};

struct GuardedRegistryTest : ::testing::Test {
    // The owners are empty, but distinct members still have distinct addresses, and an address is
    // all an entry is matched by.
    Owner a, b, c;
    engine::GuardedRegistry<Entry> registry;

    void addFor(Owner& n, std::string name) { registry.add({&n, std::make_shared<std::string>(name)}); }
    std::vector<std::string> visited() {
        std::vector<std::string> out;
        registry.forEach([&](Entry& e) { out.push_back(*e.payload); });
        return out;
    }
};

TEST_F(GuardedRegistryTest, ARemovalOutsideAWalkErasesAtOnce) {
    addFor(a, "a");
    addFor(b, "b");
    addFor(a, "a2");
    registry.removeFor(&a);
    // Nothing waits for a later walk to be compacted.
    EXPECT_EQ(registry.size(), 1u);
    EXPECT_EQ(visited(), std::vector<std::string>{"b"});
}

TEST_F(GuardedRegistryTest, AnEntryRemovedDuringAWalkStaysAliveUntilTheWalkEnds) {
    addFor(a, "a");
    addFor(b, "b");
    // Watches the string without keeping it alive: the registry's entry holds the only strong
    // reference.
    std::weak_ptr<std::string> aPayload = registry[0].payload;
    std::vector<std::string> seen;
    registry.forEach([&](Entry& e) {
        seen.push_back(*e.payload);
        if (e.node == &a) {
            registry.removeFor(&a);
            registry.removeFor(&b);
            // Still there: the walk may hold it.
            EXPECT_FALSE(aPayload.expired());
            EXPECT_EQ(registry.size(), 2u);
        }
    });
    EXPECT_EQ(seen, std::vector<std::string>{"a"}) << "an entry removed during the walk is not visited";
    EXPECT_TRUE(aPayload.expired());
    EXPECT_EQ(registry.size(), 0u);
}

TEST_F(GuardedRegistryTest, EntriesAddedDuringAWalkWaitForTheNextOne) {
    addFor(a, "a");
    std::vector<std::string> seen;
    registry.forEach([&](Entry& e) {
        seen.push_back(*e.payload);
        // Enough additions to move the vector.
        for (int i = 0; i < 64; ++i) addFor(c, "c");
    });
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_EQ(registry.size(), 65u);
}

TEST_F(GuardedRegistryTest, NestedWalksCompactOnlyWhenTheOutermostEnds) {
    addFor(a, "a");
    addFor(b, "b");
    {
        // Holding a walk open here makes the forEach below a nested one, whose end must not
        // compact.
        const engine::GuardedRegistry<Entry>::Walk outer(registry);
        registry.forEach([&](Entry& e) {
            if (e.node == &a) registry.release(e);
        });
        EXPECT_EQ(registry.size(), 2u);
        // This is a nested walk too: it skips the released entry that size() still counts.
        EXPECT_EQ(visited(), std::vector<std::string>{"b"});
    }
    EXPECT_EQ(registry.size(), 1u);
}

}  // namespace
