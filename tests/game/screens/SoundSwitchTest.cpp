/*
 * Checks the speaker button of the main menu and the M key, which switch sound and music together,
 * and how the stored settings are applied at start. The audio flags, the stored values and the
 * speaker's picture are compared after each press, since all three have to agree.
 */
#include "game/screens/SoundSwitch.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "game/screens/MainMenuScene.h"
#include "tests/support/GameTest.h"

#include <fstream>

using game::MainMenuScene;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using Kind = testsupport::GameEvent::Kind;

namespace {

const engine::Vec2 kSpeaker{0.95f * kDesignW, 0.91f * kDesignH};

class SoundSwitch : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        show(MainMenuScene::createScene(engine()));
        clearLog();
    }
    // Collects the image items from the screen's menus, the speaker among them. The main menu must
    // be the screen shown.
    std::vector<engine::MenuItemImage*> items() const {
        std::vector<engine::MenuItemImage*> out;
        for (const auto& child : screen<MainMenuScene>()->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
                for (const auto& i : menu->children())
                    if (auto* it = dynamic_cast<engine::MenuItemImage*>(i.get())) out.push_back(it);
        return out;
    }
    engine::MenuItemImage* speaker() const {
        for (auto* it : items())
            if (it->position() == kSpeaker) return it;
        return nullptr;
    }
    // Opens a second store on the data folder instead of asking the engine's own, so it tells what
    // was saved and not what is merely in memory. A missing key gives -1, which neither 0 nor 1
    // can be mistaken for.
    int stored(const char* key) const { return engine::KeyValueStore(data.path()).getInteger(key, -1); }
};

TEST_F(SoundSwitch, TheSpeakerSitsInTheTopRightCornerOverNoOtherButton) {
    ASSERT_NE(speaker(), nullptr);
    const engine::Rect box = speaker()->boundingBox();
    EXPECT_GT(box.origin.x, 0.85f * kDesignW);
    EXPECT_GT(box.origin.y, 0.8f * kDesignH);
    EXPECT_LE(box.origin.x + box.size.width, kDesignW);
    EXPECT_LE(box.origin.y + box.size.height, kDesignH);
    ASSERT_EQ(items().size(), 4u);
    for (auto* other : items()) {
        if (other == speaker()) continue;
        SCOPED_TRACE(other->shownImagePath());
        const engine::Rect o = other->boundingBox();
        // The comparisons are strict, so boxes that merely share an edge do not count as apart.
        const bool apart =
            box.maxX() < o.minX() || o.maxX() < box.minX() || box.maxY() < o.minY() || o.maxY() < box.minY();
        EXPECT_TRUE(apart);
    }
}

TEST_F(SoundSwitch, TheSpeakerAndTheMKeyTurnSoundAndMusicOffThenOnAndStoreItAtOnce) {
    struct Case {
        const char* name;
        bool bySpeaker;
    };
    const Case kCases[] = {{"speaker", true}, {"mKey", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Off comes first because both start switched on, and the second press brings them back
        // on, which is also where the next case has to begin.
        for (const bool on : {false, true}) {
            clearLog();
            if (c.bySpeaker) tap(kSpeaker);
            else key(engine::letterKey('M'));
            EXPECT_EQ(engine().audio().isSoundOn(), on);
            EXPECT_EQ(engine().audio().isMusicOn(), on);
            EXPECT_EQ(stored("SoundOn"), on ? 1 : 0);
            EXPECT_EQ(stored("MusicOn"), on ? 1 : 0);
            // Two values are stored but flushed once. The log is cleared before each press to keep
            // this count per press.
            EXPECT_EQ(eventsOf(Kind::Flush).size(), 1u);
            EXPECT_EQ(speaker()->shownImagePath(), on ? "Image/soundOn.png" : "Image/soundOff.png");
            EXPECT_TRUE(eventsOf(Kind::Transition).empty()) << "the speaker leads nowhere";
        }
    }
}

TEST_F(SoundSwitch, TheStoreDecidesHowTheGameStarts) {
    struct Case {
        const char* json;
        bool soundOn, musicOn;
    };
    // Only a stored 0 switches something off; a missing key, 2 and -1 all mean on.
    const Case kCases[] = {
        {"{}", true, true},
        {R"({"SoundOn": 0, "MusicOn": 1})", false, true},
        {R"({"SoundOn": 1, "MusicOn": 0})", true, false},
        {R"({"SoundOn": 0, "MusicOn": 0})", false, false},
        {R"({"SoundOn": 2, "MusicOn": -1})", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.json);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the restarted engine reads it.
        std::ofstream(data.path() / "store.json") << c.json;
        restartEngine();
        // Applied before the menu is made, so that the speaker starts with the right picture.
        game::SoundSwitch::applyStored(engine());
        EXPECT_EQ(engine().audio().isSoundOn(), c.soundOn);
        EXPECT_EQ(engine().audio().isMusicOn(), c.musicOn);
        show(MainMenuScene::createScene(engine()));
        // The speaker looks on while either of the two is on: sound 0 with music 1 still shows
        // soundOn.png.
        EXPECT_EQ(speaker()->shownImagePath(),
                  c.soundOn || c.musicOn ? "Image/soundOn.png" : "Image/soundOff.png");
    }
}

}  // namespace
