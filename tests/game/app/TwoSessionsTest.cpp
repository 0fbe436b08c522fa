#include "engine/host/HostSession.h"
#include "engine/host/LoadEntry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "game/app/StartHook.h"
#include "game/content/LevelCatalogue.h"
#include "game/screens/GameScene.h"
#include "tests/support/GameTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::GameEvent;
using Kind = GameEvent::Kind;

// Writes store.json into `dir` as a previous run with best level `best` would have left it.
std::filesystem::path withStoredBest(const std::filesystem::path& dir, std::optional<int> best) {
    if (best) std::ofstream(dir / "store.json") << "{\"BestLevel\": " << *best << "}\n";
    return dir;
}

// One headless session of the game with its own application, data directory, Java side and
// record of what it did, as the headless runner makes it.
class Player {
public:
    Player(const std::filesystem::path& assets, std::optional<int> storedBest)
        : session_({.assetRoot = assets,
                    .dataDir = withStoredBest(data_.path(), storedBest),
                    .java = &java_,
                    .observer = &observer_}) {}

    bool start(std::string& error) {
        return session_.start(engine::loadEntry(game::riddle_app_init, nullptr), nullptr, error);
    }
    void frame() {
        ++frame_;
        session_.frame(nullptr);
    }
    // Queued for this session's next frame.
    void tap(engine::Vec2 p) {
        session_.touch(engine::TouchPhase::Began, 0, p);
        session_.touch(engine::TouchPhase::Ended, 0, p);
    }

    std::string screen() const { return std::string(session_.director().runningScene()->screenName()); }
    // The level select's cells that open a level: one button per unlocked level.
    int buttonsShown() const { return countButtons(engine::dumpNode(*session_.director().runningScene())); }
    std::vector<int> storedValues() const {
        std::vector<int> out;
        for (const GameEvent& e : log_)
            if (e.kind == Kind::StoreSet) out.push_back(e.value);
        return out;
    }
    std::optional<int> bestOnDisk() const {
        engine::KeyValueStore store(data_.path());
        const int missing = -1;
        const int value = store.getInteger("BestLevel", missing);
        return value == missing ? std::nullopt : std::optional<int>(value);
    }
    engine::Engine& engine() { return session_.engine(); }

private:
    static int countButtons(const nlohmann::json& node) {
        int n = node.value("type", "") == "Button" ? 1 : 0;
        for (const auto& child : node["children"]) n += countButtons(child);
        return n;
    }

    testsupport::TempDir data_;
    std::vector<GameEvent> log_;
    long frame_ = 0;
    testsupport::FakeJava java_{log_, frame_};
    testsupport::RecordingObserver observer_{log_, frame_};
    engine::HostSession session_;
};

constexpr engine::Vec2 kPlay{360, 192};
constexpr int kMenuFrames = 288;  // the splash and its fade to the main menu
constexpr int kFadeFrames = 90;   // a fade between screens, with a margin

// Cell n of the level select's first page.
engine::Vec2 cellOf(int n) { return {200 + 150 * float((n - 1) % 4), 360 - 100 * float((n - 1) / 4)}; }

class TwoSessions : public ::testing::Test {
protected:
    testsupport::FixtureAssets assets;
    Player first{assets.root(), std::nullopt};
    Player second{assets.root(), 5};

    void SetUp() override {
        game::GameScene::bestlevel = 1;
        std::string error;
        ASSERT_TRUE(first.start(error)) << error;
        ASSERT_TRUE(second.start(error)) << error;
    }
    // Frames of the two sessions in turn, one of each at a time.
    void interleaved(int frames) {
        for (int i = 0; i < frames; ++i) {
            first.frame();
            second.frame();
        }
    }
};

// The one state the sessions share is GameScene::bestlevel, a static the design names: it is
// read from a session's own store each time that session builds its level select and raised
// when it solves a level. So the first session plays its level through before the second
// opens its level select; the two are never on the progress record at the same time.
TEST_F(TwoSessions, RunInterleavedFrameByFrameToTheirOwnScreensAndStores) {
    EXPECT_NE(&first.engine(), &second.engine());
    interleaved(kMenuFrames);
    EXPECT_EQ(first.screen(), "MainMenuScene");
    EXPECT_EQ(second.screen(), "MainMenuScene");

    first.tap(kPlay);
    interleaved(kFadeFrames);
    EXPECT_EQ(first.screen(), "LevelScene");
    EXPECT_EQ(second.screen(), "MainMenuScene") << "a tap on one session reached the other";
    EXPECT_EQ(first.buttonsShown(), 1) << "a fresh store unlocks level 1 only";

    first.tap(cellOf(1));
    interleaved(kFadeFrames);
    ASSERT_EQ(first.screen(), "Level1");
    const game::LevelSpec& level = game::kLevels[0];
    for (std::size_t i = 0; i < level.wheelCount(); ++i)
        for (int t = testsupport::tapsBetween(level.initialLetters[i], level.answer[i]); t > 0; --t) {
            first.tap(testsupport::wheelCentre(level, i));
            interleaved(1);
        }
    interleaved(2 * kFadeFrames);  // the door opens
    first.tap(testsupport::kDoorPoint);
    interleaved(kFadeFrames);
    EXPECT_EQ(first.screen(), "Level2");
    EXPECT_EQ(second.screen(), "MainMenuScene");
    EXPECT_EQ(first.storedValues(), std::vector<int>{2});
    EXPECT_TRUE(second.storedValues().empty());

    // Now the second session's turn on the record: its level select reads its own store.
    second.tap(kPlay);
    interleaved(kFadeFrames);
    EXPECT_EQ(second.screen(), "LevelScene");
    EXPECT_EQ(second.buttonsShown(), 5) << "the level select was built from the other session's progress";
    EXPECT_EQ(game::GameScene::bestlevel, 5) << "the shared record follows the session that read it last";
    second.tap(cellOf(5));
    interleaved(kFadeFrames);
    EXPECT_EQ(second.screen(), "Level5");
    EXPECT_EQ(first.screen(), "Level2");

    EXPECT_EQ(first.bestOnDisk(), 2);
    EXPECT_EQ(second.bestOnDisk(), 5);
    EXPECT_TRUE(second.storedValues().empty());
}

}  // namespace
