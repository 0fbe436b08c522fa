/*
 * Steps the coming-soon screen frame by frame and checks its single picture, its silence under
 * touches and other keys, and the back key's fade to the main menu. The fixture shows the screen
 * and then empties the event log, so what a test finds there was caused by its own input.
 */
#include "engine/scene/Sprite.h"
#include "game/screens/comingSoonScene.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

using game::comingSoonScene;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using Kind = testsupport::GameEvent::Kind;

namespace {

class ComingSoon : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        show(comingSoonScene::createScene(engine()));
        clearLog();
    }
};

TEST_F(ComingSoon, ShowsItsPictureAlone) {
    const comingSoonScene* layer = screen<comingSoonScene>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->screenName(), "comingSoonScene");
    ASSERT_EQ(layer->children().size(), 1u);
    const auto* picture = dynamic_cast<const engine::Sprite*>(layer->children().front().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->imagePath(), "Image/commingbg.jpg");
    EXPECT_EQ(picture->position(), (engine::Vec2{0.5f * kDesignW, 0.5f * kDesignH}));
}

TEST_F(ComingSoon, TouchesAndOtherKeysDoNothing) {
    for (engine::Vec2 p : {engine::Vec2{400, 240}, engine::Vec2{160, 240}, engine::Vec2{10, 10}}) tap(p);
    down({700, 240});
    frames(1);
    move({100, 240});
    frames(1);
    up({100, 240});
    // None of these is the code that back() sends, which would start a fade and put a transition
    // in the log.
    for (int code : {0, 4, 5, 7, 66}) key(engine::KeyCode(code));
    frames(120);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director().runningScene()->screenName(), "comingSoonScene");
}

TEST_F(ComingSoon, TheBackKeyFadesToTheMainMenuIn1Point8Seconds) {
    back();
    const auto fades = eventsOf(Kind::Transition);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].name, "MainMenuScene");
    EXPECT_FLOAT_EQ(fades[0].duration, 1.8f);
    const long started = fades[0].frame;
    finishFade();
    const auto running = eventsOf(Kind::SceneRunning);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].name, "MainMenuScene");
    // At 60 frames a second 1.8 s is 1.8 * 60 = 108 frames, counted from the frame in which the
    // fade was logged, not from the start of the test.
    EXPECT_EQ(running[0].frame - started, 108);
    EXPECT_TRUE(eventsOf(Kind::Lookup).empty());
}

}  // namespace
