// This file holds the level tests' one replacement of the global operator new.
#include "tests/support/CountingNew.h"

#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"
#include "game/levels/Levels.h"
#include "tests/support/GameTest.h"

#include <string>

using testsupport::GameTest;

namespace {

class FrameAllocation : public GameTest {};

TEST_F(FrameAllocation, AFrameOfAnUnsolvedLevelAllocatesNothing) {
    for (const game::LevelSpec& record : game::kLevels) {
        SCOPED_TRACE("level " + std::to_string(record.number));
        show(game::createLevelScene(engine(), record.number));
        ASSERT_NE(screen<game::LevelLayer>(), nullptr);
        const long before = testsupport::allocationCount();
        frames(120);
        EXPECT_EQ(testsupport::allocationCount() - before, 0) << "allocations in 120 frames";
        EXPECT_FALSE(screen<game::LevelLayer>()->isSolved());
    }
}

TEST_F(FrameAllocation, TheCounterSeesAllocations) {
    // Guards the test above: a counter that never moved would pass it for nothing.
    const long before = testsupport::allocationCount();
    auto scene = game::createLevelScene(engine(), 1);
    EXPECT_GT(testsupport::allocationCount() - before, 0);
}

}  // namespace
