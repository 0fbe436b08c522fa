// A host that fetches the art after the start (the browser) lets the game on to a screen only
// once that screen's pictures are here: the splash holds its fade to the menu until the menu's
// pictures arrive, and the menu's play button holds the level select until every file has.
#include "engine/host/Engine.h"
#include "engine/image/ResourceCache.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/Routes.h"
#include "game/screens/SplashScene.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

using testsupport::FixtureAssets;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using Kind = testsupport::GameEvent::Kind;

namespace {

constexpr int kSplashFrames = 150;  // the splash's 2.5 s
const engine::Vec2 kPlayButton{0.45f * kDesignW, 0.40f * kDesignH};

class ArrivalWait : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine().resources().expectLateFiles();
    }
    std::vector<std::string> fades() const { return namesOf(Kind::Transition); }
};

TEST_F(ArrivalWait, TheSplashHoldsTheMenuUntilItsPicturesArrive) {
    // Each of the menu's pictures, its margins' art too, holds the fade on its own.
    for (const std::string& picture : game::routes::mainMenuPictures()) {
        SCOPED_TRACE(picture);
        startOver();
        engine().resources().expectLateFiles();
        for (const std::string& other : game::routes::mainMenuPictures())
            if (other != picture && !std::filesystem::exists(assets.root() / other))
                assets.writeImage(other, FixtureAssets::kSmallButton);
        assets.remove(picture);
        show(game::routes::splash(engine()));
        frames(kSplashFrames + 30);
        EXPECT_TRUE(fades().empty());
        EXPECT_TRUE(engine().resources().isWaitedFor());
        EXPECT_EQ(director().runningScene()->screenName(), "SplashScene");
        assets.writeImage(picture, FixtureAssets::kSmallButton);
        frames(1);
        EXPECT_EQ(fades(), std::vector<std::string>{"MainMenuScene"});
        EXPECT_FALSE(engine().resources().isWaitedFor());
    }
}

TEST_F(ArrivalWait, PlayHoldsTheLevelSelectUntilEverythingArrivedAndGoesOnce) {
    show(game::routes::mainMenu(engine()));
    tap(kPlayButton);
    frames(60);
    tap(kPlayButton);  // a second press while it waits starts no second change
    frames(60);
    EXPECT_TRUE(fades().empty());
    EXPECT_TRUE(engine().resources().isWaitedFor());
    engine().resources().allFilesArrived();
    frames(1);
    EXPECT_EQ(fades(), std::vector<std::string>{"LevelScene"});
    finishFade();
    EXPECT_EQ(director().runningScene()->screenName(), "LevelScene");
    EXPECT_EQ(eventsOf(Kind::Transition).size(), 1u);
}

TEST_F(ArrivalWait, AWaitEndsWithTheScreenThatAsked) {
    show(game::routes::mainMenu(engine()));
    tap(kPlayButton);
    director().replaceScene(game::routes::comingSoon(engine()), 0.5f);
    frames(1);
    finishFade();
    ASSERT_EQ(director().runningScene()->screenName(), "comingSoonScene");
    clearLog();
    engine().resources().allFilesArrived();
    frames(120);
    EXPECT_TRUE(fades().empty()) << "the menu's wait outlived the menu";
}

TEST_F(ArrivalWait, WithoutLateFilesNothingWaitsEvenForAMissingPicture) {
    startOver();  // no expectLateFiles: the window, the phone, the headless runner
    assets.remove("Image/play1.png");
    show(game::routes::splash(engine()));
    frames(kSplashFrames);
    EXPECT_EQ(fades(), std::vector<std::string>{"MainMenuScene"});
    EXPECT_FALSE(engine().resources().isWaitedFor());
}

}  // namespace
