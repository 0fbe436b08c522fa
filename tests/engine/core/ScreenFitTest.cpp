/*
 * Checks where an 800 x 480 design lands on screens of other shapes, and how points convert
 * between the two spaces. A table gives the expected pixel area for each screen, and the margins
 * must fill exactly what that area leaves. The remaining tests map points there and back and look
 * up the modes by name.
 */
#include "engine/core/ScreenFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Size kDesign{800, 480};

TEST(ScreenFit, AspectPutsTheLargestDesignAreaOfWholePixelsInTheMiddleAndStretchFillsTheScreen) {
    struct Case {
        const char* name;
        FitMode fit;
        Size screen;
        Rect area;
        int marginStrips;
    };
    // For 1024 x 768 the smaller ratio is 1024 / 800 = 1.28, so the height is 614.4, rounded to
    // 614, and the 154 pixels left over split into 77 below and 77 above.
    const Case cases[] = {
        {"design size", FitMode::Aspect, {800, 480}, {{0, 0}, {800, 480}}, 0},
        {"twice the design", FitMode::Aspect, {1600, 960}, {{0, 0}, {1600, 960}}, 0},
        {"20:9 phone", FitMode::Aspect, {2400, 1080}, {{300, 0}, {1800, 1080}}, 2},
        {"16:9", FitMode::Aspect, {1920, 1080}, {{60, 0}, {1800, 1080}}, 2},
        {"16:10", FitMode::Aspect, {1280, 800}, {{0, 16}, {1280, 768}}, 2},
        {"4:3 tablet", FitMode::Aspect, {1024, 768}, {{0, 77}, {1024, 614}}, 2},
        {"21:9", FitMode::Aspect, {2560, 1080}, {{380, 0}, {1800, 1080}}, 2},
        {"portrait phone", FitMode::Aspect, {1080, 2400}, {{0, 876}, {1080, 648}}, 2},
        {"odd sizes round to whole pixels", FitMode::Aspect, {1001, 333}, {{223, 0}, {555, 333}}, 2},
        {"stretch 20:9", FitMode::Stretch, {2400, 1080}, {{0, 0}, {2400, 1080}}, 0},
        {"stretch portrait", FitMode::Stretch, {1080, 2400}, {{0, 0}, {1080, 2400}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenFit fit(c.screen, kDesign, c.fit);
        EXPECT_EQ(fit.area().origin, c.area.origin);
        EXPECT_EQ(fit.area().size, c.area.size);
        EXPECT_EQ(fit.coversScreen(), c.marginStrips == 0);
        const MarginStrips strips = fit.margins();
        ASSERT_EQ(strips.count, c.marginStrips);
        // The strips and the design area tile the screen.
        float covered = fit.area().size.width * fit.area().size.height;
        for (int i = 0; i < strips.count; ++i)
            covered += strips.rects[std::size_t(i)].size.width * strips.rects[std::size_t(i)].size.height;
        // Exact equality is fair for floats here: the sizes are whole pixels and the areas stay
        // far below 2^24.
        EXPECT_EQ(covered, c.screen.width * c.screen.height);
        if (c.fit == FitMode::Aspect && c.marginStrips > 0) {
            const Vec2 k = fit.pixelsPerDesign();
            // Rounding to whole pixels bends the shape slightly, as with 614 for 614.4, hence the
            // tolerance.
            EXPECT_NEAR(k.x / k.y, 1, 0.005) << "the design keeps its shape";
        }
    }
}

TEST(ScreenFit, ScreenAndDesignPointsMapBothWaysAndTheScreenSpansPastTheDesignArea) {
    const ScreenFit fit({2400, 1080}, kDesign, FitMode::Aspect);
    // The last point lies outside the design, in the left margin: -100 maps to 300 - 225 = 75
    // pixels.
    for (const Vec2 design : {Vec2{0, 0}, Vec2{400, 240}, Vec2{800, 480}, Vec2{-100, 30}}) {
        const Vec2 back = fit.screenToDesign(fit.designToScreen(design));
        EXPECT_NEAR(back.x, design.x, 1e-3);
        EXPECT_NEAR(back.y, design.y, 1e-3);
    }
    // Design y grows upwards and screen y downwards, so the design's top left corner has screen y
    // 0.
    EXPECT_EQ(fit.designToScreen({0, 480}), (Vec2{300, 0}));
    const Rect screen = fit.screenInDesign();
    // The scale is 1080 / 480 = 2.25, so each 300-pixel margin is about 133.3 design units wide.
    EXPECT_NEAR(screen.minX(), -300 / 2.25f, 1e-3);
    EXPECT_NEAR(screen.maxX(), 800 + 300 / 2.25f, 1e-3);
    EXPECT_NEAR(screen.minY(), 0, 1e-3);
    EXPECT_NEAR(screen.maxY(), 480, 1e-3);
}

TEST(ScreenFit, ModesAreNamedAsOnTheCommandLine) {
    EXPECT_EQ(fitModeNamed("aspect"), FitMode::Aspect);
    EXPECT_EQ(fitModeNamed("stretch"), FitMode::Stretch);
    // Matching is case-sensitive, and an unknown name gives no mode instead of a default.
    EXPECT_EQ(fitModeNamed("Stretch"), std::nullopt);
    EXPECT_EQ(fitModeNamed(""), std::nullopt);
}

}  // namespace
}  // namespace engine
