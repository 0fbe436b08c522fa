/*
 * Records drawing calls into lists for an 800 by 480 target, then checks what is kept, how two
 * lists compare and what a replay passes on. A picture counts by its identity, not its pixels, and
 * one wholly outside the target is not recorded, so it changes neither size nor comparison. The
 * last test depends on the order in which owners of a picture let go, since it shows a list
 * comparing by a picture it no longer holds.
 */
#include "engine/render/DrawList.h"

#include "engine/image/Image.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

constexpr Size kTarget{800, 480};

// Each call makes a separate object with the same pixels, so two results differ only by identity.
std::shared_ptr<const Image> picture() {
    return std::make_shared<const Image>(testsupport::filledPixels(4, 4, {9, 9, 9}));
}

Transform at(float x, float y) { return {1, 0, 0, 1, x, y}; }

TEST(DrawList, FramesDifferWhenAnythingDrawnDiffers) {
    const auto image = picture();
    const auto twin = picture();  // the same pixels, another picture
    // The cases below repeat this drawing, change one argument of it or add one call.
    auto base = [&](DrawList& l) {
        l.clear({0, 0, 0});
        l.drawImage(image, at(10, 10), {4, 4}, kWhite, 1);
    };
    struct Case {
        const char* name;
        std::function<void(DrawList&)> draw;
        bool same;
    };
    const Case kCases[] = {
        {"sameCalls", base, true},
        {"moved",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(image, at(11, 10), {4, 4}, kWhite, 1);
         },
         false},
        {"scaled",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(image, {2, 0, 0, 2, 10, 10}, {4, 4}, kWhite, 1);
         },
         false},
        {"otherBox",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(image, at(10, 10), {4, 5}, kWhite, 1);
         },
         false},
        {"tinted",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(image, at(10, 10), {4, 4}, {255, 0, 0}, 1);
         },
         false},
        {"fainter",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(image, at(10, 10), {4, 4}, kWhite, 0.5f);
         },
         false},
        {"otherPicture",
         [&](DrawList& l) {
             l.clear({0, 0, 0});
             l.drawImage(twin, at(10, 10), {4, 4}, kWhite, 1);
         },
         false},
        {"otherClear",
         [&](DrawList& l) {
             l.clear({1, 0, 0});
             l.drawImage(image, at(10, 10), {4, 4}, kWhite, 1);
         },
         false},
        {"faded",
         [&](DrawList& l) {
             base(l);
             l.fadeToBlack(0.25f);
         },
         false},
        {"oneMore",
         [&](DrawList& l) {
             base(l);
             // An exact repeat still counts: three calls against the reference's two.
             l.drawImage(image, at(10, 10), {4, 4}, kWhite, 1);
         },
         false},
        {"offScreenExtra",
         [&](DrawList& l) {
             base(l);
             // The box spans x from -20 to -16, so the call is dropped while recording and the
             // list stays equal to the reference.
             l.drawImage(image, at(-20, 10), {4, 4}, kWhite, 1);
         },
         true},
    };
    DrawList reference(kTarget);
    base(reference);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DrawList other(kTarget);
        c.draw(other);
        EXPECT_EQ(other == reference, c.same);
    }
}

TEST(DrawList, PicturesWhollyOutsideTheTargetAreLeftOut) {
    const auto image = picture();
    struct Case {
        const char* name;
        Transform world;
        bool kept;
    };
    // The 4 by 4 box starts at the given point: from -3 it reaches x = 1 and is kept, from -4 it
    // ends exactly at 0 and is not, as a shared edge is no overlap. From 477 it reaches 481,
    // across the edge at 480.
    const Case kCases[] = {
        {"inside", at(100, 100), true},
        {"overlapsLeftEdge", at(-3, 100), true},
        {"touchesLeftEdgeOnly", at(-4, 100), false},
        {"pastRight", at(800, 100), false},
        {"overlapsTop", at(100, 477), true},
        {"belowBottom", at(100, -10), false},
        {"rotatedBackIn", {0, 1, -1, 0, 2, 100}, true},
        {"farAboveAfterScaling", {3, 0, 0, 3, 100, 500}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DrawList list(kTarget);
        // Nothing else is recorded, so the size is the picture's own 1 or 0.
        list.drawImage(image, c.world, {4, 4}, kWhite, 1);
        EXPECT_EQ(list.size(), c.kept ? 1u : 0u);
    }
}

TEST(DrawList, ReplayDrawsTheSameCallsAndBeginFrameForgetsThem) {
    const auto image = picture();
    DrawList recorded(kTarget);
    recorded.beginFrame();
    recorded.clear({1, 2, 3});
    recorded.drawImage(image, {0, 1, -1, 0, 50, 60}, {4, 4}, {10, 20, 30}, 0.75f);
    recorded.fadeToBlack(0.5f);
    // The target has the same size, so the replay leaves out nothing the first list kept.
    DrawList copy(kTarget);
    recorded.replay(copy);
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_TRUE(copy == recorded);
    copy.beginFrame();
    EXPECT_EQ(copy.size(), 0u);
}

// A list kept only to tell whether the next frame is the same lets its pictures go, so a
// screen that let them go frees them, yet it compares as before: by the pictures' identity.
TEST(DrawList, AListThatForgetsItsPicturesStillComparesByThemAndReplaysWithoutThem) {
    auto image = picture();
    const std::weak_ptr<const Image> shown = image;
    DrawList kept(kTarget);
    kept.clear({1, 2, 3});
    kept.drawImage(image, at(10, 10), {4, 4}, kWhite, 1);
    // With no picture to lose, this entry still replays after the forgetting.
    kept.drawMargins(nullptr, {4, 5, 6});
    DrawList again(kTarget);
    // Replayed before the pictures are forgotten, so this list holds the full drawing to compare
    // with.
    kept.replay(again);
    kept.forgetPictures();
    EXPECT_TRUE(kept == again) << "the same drawing no longer compares the same";
    DrawList other(kTarget);
    other.clear({1, 2, 3});
    // The first picture is still alive here, so the new one cannot reuse its address and be taken
    // for it.
    other.drawImage(picture(), at(10, 10), {4, 4}, kWhite, 1);
    other.drawMargins(nullptr, {4, 5, 6});
    EXPECT_FALSE(kept == other) << "another picture at the same place compares the same";
    // The replayed list and the local pointer both own the picture and must let go first, or it
    // would live on whatever the kept list did.
    again.beginFrame();
    image.reset();
    EXPECT_TRUE(shown.expired()) << "the list kept the picture";
    DrawList replayed(kTarget);
    kept.replay(replayed);
    EXPECT_EQ(replayed.size(), 2u) << "only the clear and the margins' colour replay";
}

}  // namespace
}  // namespace engine
