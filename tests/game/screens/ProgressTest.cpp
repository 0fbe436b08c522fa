/*
 * Checks how the best level is loaded from the store, raised when a level is solved, and written
 * back. The value lives in the static GameScene::bestlevel as well as in the store, so it outlasts
 * an engine restart and tests have to set or load it before relying on it. Loading has to come
 * before recording, because a solved level is compared with the value in memory.
 */
#include "game/screens/GameScene.h"
#include "tests/support/GameTest.h"

#include <optional>
#include <string>

using game::GameScene;
using testsupport::GameTest;
using Kind = testsupport::GameEvent::Kind;

namespace {

class Progress : public GameTest {};

TEST_F(Progress, SolvingRaisesTheBestLevelOnlyFromTheBestLevelOn) {
    struct Row {
        const char* what;
        std::optional<int> stored;  // what store.json holds at start, if anything
        int solved;
    };
    const Row rows[] = {
        {"first start, level 1", std::nullopt, 1},
        {"5 then 6", 5, 5},
        {"best 9, replaying 3", 9, 3},
        {"best 9, replaying 8", 9, 8},
        {"64 reaches 65", 64, 64},
        {"best 7, solving 10", 7, 10},
        {"stored 0, solving 1", 0, 1},
        {"stored 65, replaying 64", 65, 64},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        startOver();
        if (r.stored) startWithStoredBest(*r.stored);
        const int loaded = GameScene::loadBestLevel(engine().store());
        // Nothing stored, or a value below 1, counts as best level 1.
        const int best = r.stored ? std::max(*r.stored, 1) : 1;
        ASSERT_EQ(loaded, best);
        ASSERT_EQ(GameScene::bestlevel, best);

        GameScene::recordLevelSolved(engine().store(), r.solved);
        // The best level is the next one to solve, so solving it or a later one raises it to
        // solved + 1: best 7 and solved 10 gives 11. With best 9, solving 8 changes nothing.
        const bool raises = r.solved >= best;
        EXPECT_EQ(GameScene::bestlevel, raises ? r.solved + 1 : best);
        const auto sets = eventsOf(Kind::StoreSet);
        const auto flushes = eventsOf(Kind::Flush);
        if (raises) {
            ASSERT_EQ(sets.size(), 1u);
            EXPECT_EQ(sets[0].name, "BestLevel");
            EXPECT_EQ(sets[0].value, r.solved + 1);
            EXPECT_EQ(flushes.size(), 1u);
            // Exactly the set and the flush, with no other event between or around them.
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log.back().kind, Kind::Flush);  // flushed after the value is set
            EXPECT_EQ(storedBest(), r.solved + 1);
        } else {
            EXPECT_TRUE(sets.empty());
            EXPECT_TRUE(flushes.empty());
            EXPECT_EQ(storedBest(), r.stored);
        }
    }
}

TEST_F(Progress, LoadingReadsTheStoredBestLevel) {
    struct Row {
        std::optional<int> stored;
        int reads;
    };
    // There is no upper limit on loading, so 80 stays 80, while 0 and -7 are read as 1.
    const Row rows[] = {{std::nullopt, 1}, {1, 1},   {2, 2}, {33, 33}, {64, 64},
                        {65, 65},          {80, 80}, {0, 1}, {-7, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored ? std::to_string(*r.stored) : std::string("nothing stored"));
        startOver();
        if (r.stored) startWithStoredBest(*r.stored);
        // No row expects 42, so a load that left the old value in place would fail in each of
        // them.
        GameScene::bestlevel = 42;  // whatever was there before
        EXPECT_EQ(GameScene::loadBestLevel(engine().store()), r.reads);
        EXPECT_EQ(GameScene::bestlevel, r.reads);
        // Reading never writes, not even to mend a value below 1.
        EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
        EXPECT_TRUE(eventsOf(Kind::Flush).empty());
        EXPECT_EQ(storedBest(), r.stored);
    }
}

TEST_F(Progress, EachNewRecordIsOnDiskAtOnce) {
    for (int n = 1; n <= 4; ++n) {
        GameScene::recordLevelSolved(engine().store(), n);
        EXPECT_EQ(storedBest(), n + 1) << n;
    }
    // A second run reads what the first left.
    restartEngine();
    // The static survives the restart with its 5, so it is put back to 1 to show that the 5 below
    // comes from the store.
    GameScene::bestlevel = 1;
    EXPECT_EQ(GameScene::loadBestLevel(engine().store()), 5);
}

TEST_F(Progress, TheProgressScreenIsAnEmptyScreen) {
    auto scene = GameScene::createScene(engine());
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->screenName(), "GameScene");
    EXPECT_TRUE(scene->children().front()->children().empty());
}

}  // namespace
