/*
 * Drives the main menu with simulated touches and keys and checks what its buttons and the back
 * key set off. Input goes in through the base fixture, frames are stepped, and the results are
 * read from the shared event log: scene changes as transitions, calls to the Java host as lookup,
 * call and delete entries. The log is emptied once the menu is up, and again inside a test
 * wherever a later check must not see earlier traffic.
 */
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "game/screens/MainMenuScene.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

using game::MainMenuScene;
using testsupport::FixtureAssets;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using Kind = testsupport::GameEvent::Kind;

namespace {

// These points serve both as places to touch and as keys for item(), which compares positions
// exactly, so the fractions have to match the ones the menu uses.
const engine::Vec2 kPlay{0.45f * kDesignW, 0.40f * kDesignH};
const engine::Vec2 kMore{0.85f * kDesignW, 0.23f * kDesignH};
const engine::Vec2 kPrivacy{0.85f * kDesignW, 0.10f * kDesignH};

class MainMenu : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        openMenu();
    }
    void openMenu() {
        show(MainMenuScene::createScene(engine()));
        clearLog();
    }
    // Finds a button by its exact position among the items of the screen's menus, or gives null
    // when none sits there. The main menu must be on screen, as the result of screen() is used
    // unchecked.
    engine::MenuItemImage* item(engine::Vec2 at) const {
        for (const auto& child : screen<MainMenuScene>()->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
                for (const auto& i : menu->children())
                    if (auto* it = dynamic_cast<engine::MenuItemImage*>(i.get()); it && it->position() == at)
                        return it;
        return nullptr;
    }
    // The host calls made, as "lookup X.m", "call X.m", "delete X.m".
    std::vector<std::string> hostTraffic() const {
        std::vector<std::string> out;
        // Log order is kept and other kinds of event are dropped, so a comparison with this list
        // also checks the order of the host calls.
        for (const auto& e : log) {
            if (e.kind == Kind::Lookup) out.push_back("lookup " + e.name);
            if (e.kind == Kind::Call) out.push_back("call " + e.name);
            if (e.kind == Kind::DeleteRef) out.push_back("delete " + e.name);
        }
        return out;
    }
    // A host call that succeeds leaves three entries, the last being the release of the class
    // reference that the lookup took. A failed lookup leaves just the first.
    static std::vector<std::string> fullCall(const std::string& name) {
        return {"lookup " + name, "call " + name, "delete " + name};
    }
    // Steps two frames before looking, so that a scene change set off by the last input has time
    // to show. It therefore moves the clock on, and it fails if the log holds a transition from
    // earlier in the test.
    bool stillOnTheMenu() {
        frames(2);
        return !director().isInTransition() && eventsOf(Kind::Transition).empty() &&
               director().runningScene()->screenName() == "MainMenuScene";
    }
};

TEST_F(MainMenu, ShowsItsPictureAndThreeButtons) {
    const MainMenuScene* layer = screen<MainMenuScene>();
    ASSERT_NE(layer, nullptr);
    const auto* background = dynamic_cast<const engine::Sprite*>(layer->children().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->imagePath(), "Image/mainpage.png");
    EXPECT_EQ(background->position(), (engine::Vec2{0.5f * kDesignW, 0.5f * kDesignH}));

    struct Row {
        engine::Vec2 at;
        float scale;
        const char* image;
        const char* pressed;
    };
    // The speaker is a fourth item in the menu and has its own tests. Buttons are looked up by
    // position here and not counted, so it does not disturb this one.
    const Row rows[] = {{kPlay, 1.2f, "Image/play1.png", "Image/play2.png"},
                        {kMore, 1, "Image/more.png", "Image/more.png"},
                        {kPrivacy, 1, "Image/ppBtn.png", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        const engine::MenuItemImage* it = item(r.at);
        ASSERT_NE(it, nullptr);
        EXPECT_FLOAT_EQ(it->scaleX(), r.scale);
        EXPECT_FLOAT_EQ(it->scaleY(), r.scale);
        EXPECT_EQ(engine::dumpNode(*it)["image"], r.image);
        EXPECT_EQ(engine::dumpNode(*it)["pressedImage"], r.pressed);
        EXPECT_EQ(it->shownImagePath(), r.image);
    }
}

TEST_F(MainMenu, PlayFadesToTheLevelSelectInOneSecond) {
    tap(kPlay);
    const auto fades = eventsOf(Kind::Transition);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].name, "LevelScene");
    EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    EXPECT_TRUE(hostTraffic().empty());
    // One second at 60 frames a second, after which the fade is over and the level select is the
    // running scene.
    frames(60);
    EXPECT_EQ(director().runningScene()->screenName(), "LevelScene");
}

TEST_F(MainMenu, PlayIsHitOverItsPictureScaledBy1Point2) {
    // Half the size of the picture as drawn. A picture 100 wide would be drawn 120 wide, so hw
    // would be 60 and the touches would land at 59.5 and 60.5 from the centre.
    const float hw = 1.2f * FixtureAssets::kPlay.width / 2, hh = 1.2f * FixtureAssets::kPlay.height / 2;
    struct Row {
        float dx, dy;
        bool opens;
    };
    // The centre, then half a pixel inside each edge, which must open the level select, and half a
    // pixel outside each edge, which must not.
    const Row rows[] = {{0, 0, true},          {hw - 0.5f, 0, true},   {-hw + 0.5f, 0, true},
                        {0, hh - 0.5f, true},  {0, -hh + 0.5f, true},  {hw + 0.5f, 0, false},
                        {0, hh + 0.5f, false}, {-hw - 0.5f, 0, false}, {0, -hh - 0.5f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE("offset (" + std::to_string(r.dx) + ", " + std::to_string(r.dy) + ")");
        // A hit starts a fade away from the menu, so each row needs a fresh start and a new menu.
        startOver();
        openMenu();
        tap({kPlay.x + r.dx, kPlay.y + r.dy});
        EXPECT_EQ(namesOf(Kind::Transition),
                  r.opens ? std::vector<std::string>{"LevelScene"} : std::vector<std::string>{});
    }
}

TEST_F(MainMenu, PlayShowsItsPressedPictureWhileHeld) {
    engine::MenuItemImage* play = item(kPlay);
    down(kPlay);
    frames(1);
    EXPECT_EQ(play->shownImagePath(), "Image/play2.png");
    // Dragged off, it lets go of the finger and looks normal again; back on, pressed.
    move({kPlay.x, kPlay.y + 200});
    frames(1);
    EXPECT_EQ(play->shownImagePath(), "Image/play1.png");
    move(kPlay);
    frames(1);
    EXPECT_EQ(play->shownImagePath(), "Image/play2.png");
    up(kPlay);
    // One frame is enough to see the normal picture return, and it stays well inside the
    // one-second fade that a release on Play starts.
    frames(1);
    EXPECT_EQ(play->shownImagePath(), "Image/play1.png");
}

TEST_F(MainMenu, PrivacyHasNoPressedPictureAndKeepsItsOwnWhileHeld) {
    engine::MenuItemImage* privacy = item(kPrivacy);
    down(kPrivacy);
    frames(1);
    EXPECT_TRUE(privacy->isSelected());
    EXPECT_EQ(privacy->shownImagePath(), "Image/ppBtn.png");
    up(kPrivacy);
    frames(1);
    EXPECT_FALSE(privacy->isSelected());
}

TEST_F(MainMenu, AReleaseAwayFromAButtonCallsNothing) {
    down(kMore);
    frames(1);
    // No move comes before this, so the place of the release itself has to be checked against the
    // button.
    up({kMore.x - 300, kMore.y});
    frames(1);
    EXPECT_TRUE(hostTraffic().empty());
    EXPECT_TRUE(stillOnTheMenu());
}

TEST_F(MainMenu, ATouchDraggedOntoAnotherButtonFiresNeitherAndPressesOnlyItsOwn) {
    struct Drag {
        const char* name;
        engine::Vec2 from, to;
    };
    const Drag drags[] = {
        {"moreToPrivacy", kMore, kPrivacy}, {"privacyToMore", kPrivacy, kMore}, {"playToMore", kPlay, kMore}};
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        engine::MenuItemImage* from = item(d.from);
        engine::MenuItemImage* to = item(d.to);
        down(d.from);
        frames(1);
        move(d.to);
        frames(1);
        EXPECT_FALSE(from->isSelected());
        // The button under the finger stays unpressed too: a touch belongs to the button it began
        // on until it is lifted.
        EXPECT_FALSE(to->isSelected());
        up(d.to);
        frames(1);
        EXPECT_FALSE(to->isSelected());
        EXPECT_TRUE(hostTraffic().empty());
        EXPECT_TRUE(stillOnTheMenu());
    }
    // Dragged away and back, it is its own release again that fires.
    down(kMore);
    move(kPrivacy);
    frames(1);
    move(kMore);
    // The move back and the release fall in the same frame, so they have to be handled in the
    // order they came for the button to fire. The drags above left no host traffic, hence the log
    // needs no clearing before this.
    up(kMore);
    frames(1);
    EXPECT_EQ(hostTraffic(), fullCall("GameInfo.moreGames"));
}

TEST_F(MainMenu, ASecondFingerIsIgnoredWhileTheFirstHoldsAButton) {
    engine::MenuItemImage* more = item(kMore);
    engine::MenuItemImage* privacy = item(kPrivacy);
    // The second argument is the finger's number. Finger 0 owns the press until it is lifted,
    // whatever finger 1 does meanwhile.
    down(kMore, 0);
    frames(1);
    down(kPrivacy, 1);
    frames(1);
    EXPECT_TRUE(more->isSelected());
    EXPECT_FALSE(privacy->isSelected());
    up(kPrivacy, 1);
    frames(1);
    EXPECT_TRUE(hostTraffic().empty());
    EXPECT_TRUE(more->isSelected());
    // The second finger's moves do not move the first one's press.
    move({kMore.x - 300, kMore.y}, 1);
    frames(1);
    EXPECT_TRUE(more->isSelected());
    up(kMore, 0);
    frames(1);
    EXPECT_FALSE(more->isSelected());
    EXPECT_EQ(hostTraffic(), fullCall("GameInfo.moreGames"));
    // Once it is let go, the next finger is followed again.
    clearLog();
    // Finger 1 has to come down anew to be followed. Its earlier touch was ignored and did not
    // wait its turn.
    down(kPrivacy, 1);
    up(kPrivacy, 1);
    frames(1);
    EXPECT_EQ(hostTraffic(), fullCall("GameInfo.privacyPolicy"));
}

TEST_F(MainMenu, MoreGamesAndPrivacyAskTheHostEveryTimeAndTheMenuStays) {
    tap(kMore);
    EXPECT_EQ(hostTraffic(), fullCall("GameInfo.moreGames"));
    // The log names a method by class and method alone, so the full class path and the signature
    // are checked on the recorded lookup. "()V" is the JNI form for no arguments and no result.
    ASSERT_EQ(java.lookups.size(), 1u);
    EXPECT_EQ(java.lookups[0].classPath, "com/riddlewheels/game/GameInfo");
    EXPECT_EQ(java.lookups[0].method, "moreGames");
    EXPECT_EQ(java.lookups[0].signature, "()V");
    clearLog();
    tap(kPrivacy);
    EXPECT_EQ(hostTraffic(), fullCall("GameInfo.privacyPolicy"));
    clearLog();
    for (int i = 0; i < 3; ++i) tap(kMore);
    for (int i = 0; i < 2; ++i) tap(kPrivacy);
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        for (const auto& s : fullCall("GameInfo.moreGames")) expected.push_back(s);
    for (int i = 0; i < 2; ++i)
        for (const auto& s : fullCall("GameInfo.privacyPolicy")) expected.push_back(s);
    // Five taps give 5 * 3 = 15 entries. A method looked up once and then remembered would give
    // fewer.
    EXPECT_EQ(hostTraffic(), expected);
    EXPECT_EQ(java.liveClassRefs, 0);
    EXPECT_TRUE(stillOnTheMenu());
}

TEST_F(MainMenu, AMissingHostPageIsLookedUpAndNothingElse) {
    // With the methods gone the lookup fails, so there is nothing to call and no class reference
    // to delete.
    java.missing = {"GameInfo.moreGames", "GameInfo.privacyPolicy"};
    tap(kMore);
    tap(kPrivacy);
    EXPECT_EQ(hostTraffic(),
              (std::vector<std::string>{"lookup GameInfo.moreGames", "lookup GameInfo.privacyPolicy"}));
    EXPECT_TRUE(stillOnTheMenu());
}

TEST_F(MainMenu, TheBackKeyAsksTheHostToCloseThenToShowTheAdvert) {
    back();
    // Closing comes first and the advert second, six entries in all. The test host only records
    // the request to close, which is why the menu is still there afterwards.
    std::vector<std::string> expected = fullCall("AppActivity.closeApp");
    for (const auto& s : fullCall("AppActivity.showIntestial")) expected.push_back(s);
    EXPECT_EQ(hostTraffic(), expected);
    ASSERT_EQ(java.lookups.size(), 2u);
    EXPECT_EQ(java.lookups[0].classPath, "com/riddlewheels/game/AppActivity");
    EXPECT_EQ(java.lookups[1].classPath, "com/riddlewheels/game/AppActivity");
    EXPECT_TRUE(stillOnTheMenu());
}

TEST_F(MainMenu, WithoutCloseAppTheBackKeyStopsThere) {
    java.missing = {"AppActivity.closeApp"};
    back();
    // The advert is not even looked up: a failed lookup of closeApp ends the handling of the key.
    EXPECT_EQ(hostTraffic(), std::vector<std::string>{"lookup AppActivity.closeApp"});
    EXPECT_TRUE(stillOnTheMenu());
}

TEST_F(MainMenu, WithoutTheAdvertTheBackKeyStillClosesTheApp) {
    java.missing = {"AppActivity.showIntestial"};
    back();
    std::vector<std::string> expected = fullCall("AppActivity.closeApp");
    // The failure comes after closeApp has run its full course, so the list has 3 + 1 = 4 entries.
    expected.push_back("lookup AppActivity.showIntestial");
    EXPECT_EQ(hostTraffic(), expected);
}

TEST_F(MainMenu, OtherKeysDoNothing) {
    for (int code : {0, 4, 5, 7, 66, 82}) key(engine::KeyCode(code));
    // What is checked is host calls and scene changes. A key that only switches the sound would
    // pass unnoticed here.
    EXPECT_TRUE(hostTraffic().empty());
    EXPECT_TRUE(stillOnTheMenu());
}

}  // namespace
