/*
 * Follows the splash screen from its first frame: seven letters fly into a row while they grow,
 * then the main menu fades in by itself. The expected path is worked out here from a start point,
 * an end point and an easing curve, and compared with the sprites frame by frame. The log is not
 * cleared after the screen is shown, because tests also check the splash's own start.
 */
#include "engine/scene/Sprite.h"
#include "game/screens/SplashScene.h"
#include "tests/support/GameTest.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using game::SplashScene;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using Kind = testsupport::GameEvent::Kind;

namespace {

constexpr int kLetters = 7;
constexpr int kFlightFrames = 120;  // 2 s
// The length of one swing of the elastic curve, as a share of the whole flight: 0.35 * 120 = 42
// frames.
constexpr double kPeriod = 0.35;

const char* const kLetterImages[kLetters] = {"Image/L.png", "Image/O.png", "Image/A.png", "Image/D.png",
                                             "Image/I.png", "Image/N.png", "Image/G.png"};

// Letter i starts at y 0, a tenth of i half-widths-and-50 to the left (even) or right (odd)
// of x 200, and comes to rest in a row 70 px apart at mid-height.
engine::Vec2 startOf(int i) {
    // For a design width of 800 side is 450 either way, so letter 1 starts at 200 + 45 = 245,
    // letter 2 at 200 - 90 = 110 and letter 0 at 200 exactly.
    const double side = (i % 2 == 0 ? -1 : 1) * (kDesignW / 2 + 50);
    return {float(200 + 0.1 * i * side), 0};
}
engine::Vec2 endOf(int i) { return {200 + 70.0f * float(i), 0.5f * kDesignH}; }

// Maps flight time 0..1 to the share of the way covered, swinging past 1 and dying down. At t =
// 0.175 the sine is 1 and the result is 1 + 2^-1.75, about 1.3, so a letter overshoots by nearly a
// third of its way.
double elasticOut(double t) {
    if (t <= 0) return 0;
    // The formula gives about 0.9994 at t = 1, so the end is set outright to land the letter
    // exactly on its place.
    if (t >= 1) return 1;
    return std::pow(2.0, -10 * t) * std::sin((t - kPeriod / 4) * 2 * std::numbers::pi / kPeriod) + 1;
}

class Splash : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        show(SplashScene::createScene(engine()));
    }
    // The letters are told from the background by their z order, 2 against 0. Tests index the
    // result by letter, so it relies on the children being in the order of the word.
    std::vector<engine::Sprite*> letters() const {
        std::vector<engine::Sprite*> out;
        for (const auto& child : screen<SplashScene>()->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->localZOrder() == 2)
                out.push_back(s);
        return out;
    }
};

TEST_F(Splash, RunsFirstWithoutAFade) {
    EXPECT_EQ(namesOf(Kind::SceneRunning), std::vector<std::string>{"SplashScene"});
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    const auto* background =
        dynamic_cast<const engine::Sprite*>(screen<SplashScene>()->children().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->imagePath(), "Image/loadingbg.jpg");
    EXPECT_EQ(background->localZOrder(), 0);
    EXPECT_EQ(background->position(), (engine::Vec2{0.5f * kDesignW, 0.5f * kDesignH}));
}

TEST_F(Splash, SevenLettersStartUnscaledAtTheBottomSpreadAroundX200) {
    const auto all = letters();
    ASSERT_EQ(all.size(), std::size_t(kLetters));
    for (int i = 0; i < kLetters; ++i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        const engine::Sprite& s = *all[std::size_t(i)];
        EXPECT_EQ(s.imagePath(), kLetterImages[i]);
        EXPECT_FLOAT_EQ(s.position().x, startOf(i).x);
        EXPECT_FLOAT_EQ(s.position().y, 0);
        // At scale 0 a letter has no visible size until its flight begins.
        EXPECT_FLOAT_EQ(s.scaleX(), 0);
        EXPECT_FLOAT_EQ(s.scaleY(), 0);
    }
}

TEST_F(Splash, LettersFlyOnAnElasticCurveAndGrowLinearlyForTwoSeconds) {
    const auto all = letters();
    ASSERT_EQ(all.size(), std::size_t(kLetters));
    std::vector<float> highest(kLetters, 0);
    // Counting starts at 1 because a frame is stepped before each comparison: after frame 60, t is
    // 0.5 and the scale has to be 0.5 as well.
    for (int f = 1; f <= kFlightFrames; ++f) {
        frames(1);
        const double t = double(f) / kFlightFrames;
        for (int i = 0; i < kLetters; ++i) {
            SCOPED_TRACE("frame " + std::to_string(f) + ", letter " + std::to_string(i));
            const engine::Sprite& s = *all[std::size_t(i)];
            const engine::Vec2 a = startOf(i), b = endOf(i);
            ASSERT_NEAR(s.position().x, a.x + (b.x - a.x) * elasticOut(t), 1e-2);
            ASSERT_NEAR(s.position().y, a.y + (b.y - a.y) * elasticOut(t), 1e-2);
            ASSERT_NEAR(s.scaleX(), t, 1e-4);
            ASSERT_NEAR(s.scaleY(), t, 1e-4);
            highest[std::size_t(i)] = std::max(highest[std::size_t(i)], s.position().y);
        }
    }
    for (int i = 0; i < kLetters; ++i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        const engine::Sprite& s = *all[std::size_t(i)];
        // Each flew past the row before it settled on it.
        EXPECT_GT(highest[std::size_t(i)], endOf(i).y + 10);
        EXPECT_FLOAT_EQ(s.position().x, endOf(i).x);
        EXPECT_FLOAT_EQ(s.position().y, endOf(i).y);
        EXPECT_FLOAT_EQ(s.scaleX(), 1);
        EXPECT_EQ(s.numberOfRunningActions(), 0u);
    }
    // Frame 140 in all, still short of the fade at frame 150, so the letters are seen at rest on
    // the splash itself.
    frames(20);
    for (int i = 0; i < kLetters; ++i) EXPECT_EQ(all[std::size_t(i)]->position(), endOf(i)) << i;
}

TEST_F(Splash, TheMainMenuFadesInFromFrame150For1Point8Seconds) {
    frames(149);
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    frames(1);
    const auto fades = eventsOf(Kind::Transition);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].frame, 150);
    EXPECT_EQ(fades[0].name, "MainMenuScene");
    EXPECT_FLOAT_EQ(fades[0].duration, 1.8f);
    // The fade lasts 1.8 * 60 = 108 frames, so it is still running after 107 and over after one
    // more, at frame 150 + 108 = 258.
    frames(107);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    const auto running = eventsOf(Kind::SceneRunning);
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[1].name, "MainMenuScene");
    EXPECT_EQ(running[1].frame, 258);
    // Five more seconds show that the splash's timer fires once and does not start a second fade.
    frames(300);
    EXPECT_EQ(eventsOf(Kind::Transition).size(), 1u);
}

TEST_F(Splash, KeysAndTouchesDoNothing) {
    for (int f = 1; f < 150; ++f) {
        const engine::Vec2 p{float((f * 37) % 800), float((f * 53) % 480)};
        // Keys are queued directly, which leaves the frames(1) below as the only step of each
        // pass. The loop thus ends at frame 149, one short of the fade.
        if (f % 3 == 0) director().queueKeyReleased(engine::KeyCode::Back);
        if (f % 5 == 0) director().queueKeyReleased(engine::KeyCode(f % 100));
        down(p);
        move({p.x + 100, p.y});
        up({p.x + 100, p.y});
        frames(1);
    }
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    EXPECT_TRUE(eventsOf(Kind::Lookup).empty());
    frames(1);
    const auto fades = eventsOf(Kind::Transition);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].frame, 150);
    // The input has neither moved the letters nor held them up: they are at their places when the
    // fade begins.
    for (int i = 0; i < kLetters; ++i) EXPECT_EQ(letters()[std::size_t(i)]->position(), endOf(i)) << i;
}

}  // namespace
