/*
 * Runs hasRenderNode() on temporary folders and checks that it answers yes only when a renderD
 * entry is present.
 */
#include "platform/desktop/RenderNode.h"

#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace platform::desktop {
namespace {

struct NodeCase {
    const char* name;
    std::vector<const char*> entries;
    bool hasNode;
};

TEST(RenderNode, OnlyARenderDeviceCounts) {
    const NodeCase kCases[] = {
        {"empty", {}, false},
        {"renderNode", {"renderD128"}, true},
        {"cardOnly", {"card0"}, false},
        {"cardAndRender", {"card0", "renderD129"}, true},
        {"byPathFolder", {"by-path"}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // Plain empty files are enough, so the answer rests on the entry's name: card0 alone gives
        // false, with renderD129 beside it true.
        for (const char* entry : c.entries) std::ofstream(dir.path() / entry) << "";
        EXPECT_EQ(hasRenderNode(dir.path()), c.hasNode);
    }
}

TEST(RenderNode, MissingFolderMeansNoGpu) {
    testsupport::TempDir dir;
    // The subfolder was never created.
    EXPECT_FALSE(hasRenderNode(dir.path() / "dri"));
}

}  // namespace
}  // namespace platform::desktop
