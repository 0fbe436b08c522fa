/*
 * Plays levels through taps and keys and checks the wheels, the solved state, the door and what
 * follows a tap on it. A test opens a level, spells a word by turning wheels, then taps the door;
 * the frames in between drive the door's moves and the fades. Results are read from the layer,
 * from the static GameScene::bestlevel, from the store and from the event log that the fixture's
 * fakes fill. Since bestlevel and the log outlive a single level, tests that loop over cases call
 * startOver for each case, and many clear the log just before the step they examine.
 */
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/LevelLayer.h"
#include "game/levels/Levels.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/GameScene.h"
#include "tests/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

using game::LevelLayer;
using testsupport::FixtureAssets;
using testsupport::GameEvent;
using testsupport::GameTest;
using testsupport::kDesignH;
using testsupport::kDesignW;
using testsupport::kDoorPoint;
using testsupport::tapsBetween;
using testsupport::wheelCentre;
using Kind = testsupport::GameEvent::Kind;

namespace {

class LevelPlay : public GameTest {
protected:
    // Set by open and null until then, so open must come before the helpers that use it. It stays
    // on the level last opened by hand: after a fade to the next level it still names the old one,
    // and the wheel helpers would use the wrong record.
    const game::LevelSpec* record = nullptr;

    LevelLayer* open(int number) {
        record = game::findLevel(number);
        show(game::createLevelScene(engine(), number));
        return layer();
    }
    LevelLayer* layer() const { return screen<LevelLayer>(); }
    // A run whose store holds `best`, on level `number` with its answer spelt.
    void openSolved(int best, int number) {
        // The order matters: the store has to hold the value before bestlevel is loaded from it,
        // and bestlevel has to be right before the door is tapped, since that decides whether
        // progress is stored.
        startWithStoredBest(best);
        game::GameScene::loadBestLevel(engine().store());
        open(number);
        spell(record->answer);
    }

    void tapWheel(std::size_t i, int times = 1) {
        for (int t = 0; t < times; ++t) tap(wheelCentre(*record, i));
    }
    // Turns every wheel to the letters of `word`, one tap a frame.
    void spell(std::string_view word) {
        // Counts from the letter each wheel shows now, so it works from any state, not just a
        // fresh level. The word needs a letter for each wheel. Wheels only turn forward, so a
        // wheel at C takes 24 taps to reach A. Once the level is solved, further taps change
        // nothing.
        for (std::size_t i = 0; i < record->wheelCount(); ++i)
            tapWheel(i, tapsBetween(layer()->wheelLetter(i), word[i]));
    }
    // Reads the letters the layer keeps for play, while shownLetters reads the labels on screen.
    // Tests compare both, because a wheel could turn without its label following, or the other way
    // round.
    std::string letters() const {
        std::string out;
        for (std::size_t i = 0; i < record->wheelCount(); ++i) out += layer()->wheelLetter(i);
        return out;
    }
    // The letters the wheel labels show, left to right.
    std::string shownLetters() const {
        std::string out;
        for (const auto& child : layer()->children())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->localZOrder() == 100)
                out += label->string();
        return out;
    }
    // Gives the first direct child showing that picture, or null when there is none. The two door
    // panels are told apart by their paths alone.
    engine::Sprite* sprite(std::string_view image) const {
        for (const auto& child : layer()->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->imagePath() == image) return s;
        return nullptr;
    }
    engine::Sprite* leftPanel() const { return sprite(record->leftPanelImage); }
    engine::Sprite* rightPanel() const { return sprite(record->rightPanelImage); }
};

TEST_F(LevelPlay, ATapOnAWheelTurnsThatWheelAloneToTheNextLetter) {
    open(1);
    tapWheel(2);
    std::string expected(record->initialLetters);
    // No wrap from Z to A is handled here, so the third wheel of level 1 must not start at Z.
    expected[2] = char(expected[2] + 1);
    EXPECT_EQ(letters(), expected);
    EXPECT_EQ(shownLetters(), expected);
}

TEST_F(LevelPlay, TwentySixTapsBringAWheelBack) {
    open(1);
    const char start = record->initialLetters[3];
    // Only one wheel turns and the others keep their initial letters, so the row must not pass
    // through the answer on the way, or the wheel would stop. For a wheel starting at D, tap 23
    // gives (3 + 23) % 26 = 0, which is A, and tap 26 gives D again.
    for (int t = 1; t <= 26; ++t) {
        tapWheel(3);
        const char expected = char('A' + (start - 'A' + t) % 26);
        ASSERT_EQ(layer()->wheelLetter(3), expected) << "tap " << t;
        ASSERT_EQ(shownLetters()[3], expected) << "tap " << t;
    }
    EXPECT_EQ(letters(), record->initialLetters);
}

TEST_F(LevelPlay, ZIsFollowedByA) {
    open(1);
    tapWheel(0, tapsBetween(record->initialLetters[0], 'Z'));
    EXPECT_EQ(layer()->wheelLetter(0), 'Z');
    EXPECT_EQ(shownLetters()[0], 'Z');
    tapWheel(0);
    EXPECT_EQ(layer()->wheelLetter(0), 'A');
    EXPECT_EQ(shownLetters()[0], 'A');
    EXPECT_FALSE(layer()->isSolved());
}

TEST_F(LevelPlay, AWheelTakesTapsOnItsEdgesButNotBeyond) {
    // Taps are placed relative to the wheel's centre, so half the picture's size is exactly its
    // edge. The edge itself still counts, and half a pixel further does not.
    const float hw = FixtureAssets::kWheel.width / 2, hh = FixtureAssets::kWheel.height / 2;
    struct Row {
        float dx, dy;
        bool steps;
    };
    const Row rows[] = {
        {0, 0, true},           {-hw, 0, true},        {hw, 0, true},          {0, -hh, true},
        {0, hh, true},          {hw, hh, true},        {-hw, -hh, true},       {hw + 0.5f, 0, false},
        {-hw - 0.5f, 0, false}, {0, hh + 0.5f, false}, {0, -hh - 0.5f, false},
    };
    open(3);
    const std::size_t wheel = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE("offset (" + std::to_string(r.dx) + ", " + std::to_string(r.dy) + ")");
        // The level stays open across the rows and the letters add up, so each row is compared
        // with the state just before its own tap. The whole word is compared, which also shows
        // that no neighbouring wheel took the tap.
        const std::string before = letters();
        const engine::Vec2 c = wheelCentre(*record, wheel);
        tap({c.x + r.dx, c.y + r.dy});
        std::string expected = before;
        if (r.steps) expected[wheel] = char(expected[wheel] == 'Z' ? 'A' : expected[wheel] + 1);
        EXPECT_EQ(letters(), expected);
    }
}

TEST_F(LevelPlay, OneTapTurnsEveryWheelWhoseBoxHoldsIt) {
    // Wheels wider than their 50 px spacing overlap; a tap in the overlap turns both.
    const engine::Size wide{80, 60};
    // Written before the level opens, so that the wheels are built with the wider boxes.
    assets.writeImage("Level1to20/image6.png", wide);
    open(3);
    const engine::Vec2 first = wheelCentre(*record, 0), second = wheelCentre(*record, 1);
    // With 80 px wheels 50 px apart, the overlap runs from 10 to 40 px right of the first centre
    // and the tap lands at 25. The third wheel's box begins only at 60, so exactly two wheels
    // turn, and ABCDEF becomes BCCDEF.
    const float overlapStart = second.x - wide.width / 2, overlapEnd = first.x + wide.width / 2;
    ASSERT_LT(overlapStart, overlapEnd);
    tap({(overlapStart + overlapEnd) / 2, first.y});
    EXPECT_EQ(letters(), "BCCDEF");
    EXPECT_EQ(shownLetters(), "BCCDEF");
    // Left of the overlap only the first wheel holds the point.
    tap({overlapStart - 1, first.y});
    EXPECT_EQ(letters(), "CCCDEF");
}

TEST_F(LevelPlay, SpellingTheAnswerSolvesTheLevelInTheFrameOfTheLastTap) {
    open(1);
    std::string answer(record->answer);
    // Spells all but the last wheel, which gets its own initial letter and so no taps. This needs
    // a level whose last initial letter differs from the answer's; otherwise the level would
    // already be solved here.
    spell(answer.substr(0, answer.size() - 1) + record->initialLetters.back());
    EXPECT_FALSE(layer()->isSolved());
    // Stops one tap short of the answer, so the single tap that follows must be the one that
    // solves the level.
    tapWheel(record->wheelCount() - 1, tapsBetween(record->initialLetters.back(), answer.back()) - 1);
    EXPECT_FALSE(layer()->isSolved());
    tapWheel(record->wheelCount() - 1);
    EXPECT_EQ(letters(), answer);
    EXPECT_TRUE(layer()->isSolved());
}

TEST_F(LevelPlay, Level8TakesEitherOfItsTwoWordsButNoMixOfThem) {
    struct Row {
        std::string word;
        bool solves;
    };
    const game::LevelSpec& level8 = *game::findLevel(8);
    ASSERT_EQ(level8.alternativeAnswers.size(), 1u);
    const std::string first(level8.answer), second(level8.alternativeAnswers[0]);
    // Each mixed word takes every letter from one of the two answers at that same place. A check
    // that went wheel by wheel and accepted either answer's letter would let them pass; the last
    // row spells PENDLE.
    const Row rows[] = {
        {first, true},
        {second, true},
        {second.substr(0, 1) + first.substr(1), false},  // CENCIL
        {first.substr(0, 1) + second.substr(1), false},  // PANDLE
        {first.substr(0, 3) + second.substr(3), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        startOver();
        open(8);
        spell(r.word);
        // Lets two more frames pass, so a level that solved itself late would be noticed as well.
        frames(2);
        EXPECT_EQ(letters(), r.word);
        EXPECT_EQ(layer()->isSolved(), r.solves);
    }
}

TEST_F(LevelPlay, Level43IsSolvedByItsWheelsAcrossTheGap) {
    open(43);
    // Letters go by wheel and not by slot: the fifth wheel stands in slot 5 but takes the answer's
    // fifth letter, index 4. The empty slot needs no blank in the word.
    spell(record->answer);
    EXPECT_TRUE(layer()->isSolved());
    EXPECT_EQ(shownLetters(), record->answer);
}

TEST_F(LevelPlay, WheelsStayPutOnceSolved) {
    open(7);
    spell(record->answer);
    ASSERT_TRUE(layer()->isSolved());
    // Three taps would move a free wheel three letters on, and with that the level would no longer
    // show its answer.
    tapWheel(0, 3);
    EXPECT_EQ(letters(), record->answer);
    EXPECT_EQ(shownLetters(), record->answer);
    EXPECT_TRUE(layer()->isSolved());
}

TEST_F(LevelPlay, TheDoorSlidesApartByOneNewMovePerFrameFromTheFrameAfterSolving) {
    open(7);
    engine::Sprite* left = leftPanel();
    engine::Sprite* right = rightPanel();
    ASSERT_TRUE(left && right);
    const engine::Vec2 left0 = left->position(), right0 = right->position();
    EXPECT_FLOAT_EQ(left0.x, 0.16f * kDesignW);
    EXPECT_FLOAT_EQ(right0.x, 0.16f * kDesignW + LevelLayer::kRightPanelOffset);
    spell(record->answer);
    ASSERT_TRUE(layer()->isSolved());

    // Frame n after solving starts one 1 s move of 10 px on each panel; the moves add up,
    // each adding a sixtieth of its way per frame from the frame after it started.
    const auto displacement = [](int n) {
        // The move started in frame k has run for n - k frames, at most 60. Frame 1 gives 0, frame
        // 2 gives 10 / 60 or about 0.17 px, frame 3 gives 0.5 px and frame 61 gives 305 px.
        double sum = 0;
        for (int k = 1; k < n; ++k) sum += std::min(n - k, 60) / 60.0 * 10;
        return sum;
    };
    // In the frame of the solving tap no move has started yet; the first one appears in the frame
    // after it.
    EXPECT_EQ(left->numberOfRunningActions(), 0u);
    for (int n = 1; n <= 150; ++n) {
        frames(1);
        SCOPED_TRACE("frame " + std::to_string(n) + " after solving");
        // One move starts each frame and each lasts 60 frames, so the count climbs to 60 and stays
        // there: from frame 61 on, one move ends as another begins.
        ASSERT_EQ(left->numberOfRunningActions(), std::size_t(std::min(n, 60)));
        ASSERT_EQ(right->numberOfRunningActions(), std::size_t(std::min(n, 60)));
        ASSERT_NEAR(left->position().x, left0.x - displacement(n), 0.05);
        ASSERT_NEAR(right->position().x, right0.x + displacement(n), 0.05);
        ASSERT_FLOAT_EQ(left->position().y, left0.y);
        ASSERT_FLOAT_EQ(right->position().y, right0.y);
    }
    // In the steady state each frame moves each panel by the whole 10 px.
    const float before = left->position().x;
    frames(1);
    EXPECT_NEAR(before - left->position().x, 10, 1e-2);
}

TEST_F(LevelPlay, TheDoorDoesNothingBeforeTheLevelIsSolved) {
    open(5);
    const std::string before = letters();
    // All three points lie inside the door's rectangle, so it is the unsolved state and not the
    // place that makes the taps do nothing.
    for (engine::Vec2 p : {kDoorPoint, engine::Vec2{100, 130}, engine::Vec2{220, 350}}) tap(p);
    frames(5);
    EXPECT_EQ(letters(), before);
    EXPECT_FALSE(layer()->isSolved());
    EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
    EXPECT_TRUE(eventsOf(Kind::Lookup).empty());
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    EXPECT_EQ(game::GameScene::bestlevel, 1);
}

TEST_F(LevelPlay, TheDoorMovesOnOnlyForTapsStrictlyInsideItsRectangle) {
    // The rectangle is 90 < x < 230, 119 < y < 360; its edges do not count.
    struct Row {
        engine::Vec2 p;
        bool advances;
    };
    // Points on an edge are paired with points half a pixel inside it, which tells a strict
    // comparison from one that includes the edge. This differs from the wheels, whose edges do
    // take taps.
    const Row rows[] = {
        {{160, 240}, true},  {{90, 240}, false},  {{90.5f, 240}, true},  {{229.5f, 240}, true},
        {{230, 240}, false}, {{160, 119}, false}, {{160, 119.5f}, true}, {{160, 359.5f}, true},
        {{160, 360}, false}, {{91, 120}, true},   {{229, 359}, true},    {{60, 240}, false},
        {{160, 400}, false}, {{300, 240}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("tap at (" + std::to_string(r.p.x) + ", " + std::to_string(r.p.y) + ")");
        // A tap that counts raises bestlevel and starts a fade, so each row needs a new run;
        // otherwise the expected 1 for a tap outside would not hold.
        startOver();
        open(5);
        spell(record->answer);
        ASSERT_TRUE(layer()->isSolved());
        // Drops what opening and solving the level logged, so that the check for an empty log
        // speaks of this tap alone.
        clearLog();
        tap(r.p);
        const auto transitions = eventsOf(Kind::Transition);
        if (r.advances) {
            ASSERT_EQ(transitions.size(), 1u);
            EXPECT_EQ(transitions[0].name, "Level6");
            EXPECT_EQ(game::GameScene::bestlevel, 6);
        } else {
            EXPECT_TRUE(transitions.empty());
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(game::GameScene::bestlevel, 1);
        }
    }
}

TEST_F(LevelPlay, MovingOnRecordsTheLevelThenShowsTheAdvertThenFadesToTheNextLevel) {
    openSolved(5, 5);
    clearLog();
    tap(kDoorPoint);
    // The number of the frame that handled the tap. Each logged event must carry it, so storing,
    // the advert call and the start of the fade all fall into one frame.
    const long at = frame;
    std::vector<std::string> order;
    for (const GameEvent& e : log) {
        EXPECT_EQ(e.frame, at);
        switch (e.kind) {
            case Kind::StoreSet:
                order.push_back("store " + e.name + "=" + std::to_string(e.value));
                break;
            case Kind::Flush:
                order.push_back("flush");
                break;
            case Kind::Lookup:
                order.push_back("lookup " + e.name);
                break;
            case Kind::Call:
                order.push_back("call " + e.name);
                break;
            case Kind::DeleteRef:
                order.push_back("delete " + e.name);
                break;
            case Kind::Transition:
                // std::to_string writes a float with six decimals, so 1 second reads 1.000000; the
                // expected list is formed the same way to match it.
                order.push_back("fade to " + e.name + " " + std::to_string(e.duration));
                break;
            case Kind::SceneRunning:
                order.push_back("running " + e.name);
                break;
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"store BestLevel=6", "flush", "lookup AppActivity.showIntestial",
                                        "call AppActivity.showIntestial", "delete AppActivity.showIntestial",
                                        "fade to Level6 " + std::to_string(1.0f)}));
    ASSERT_EQ(java.lookups.size(), 1u);
    EXPECT_EQ(java.lookups[0].classPath, "com/riddlewheels/game/AppActivity");
    EXPECT_EQ(java.lookups[0].signature, "()V");
    // The class reference taken for the lookup has to be given back after the call, or references
    // would pile up with each level finished.
    EXPECT_EQ(java.liveClassRefs, 0);
    EXPECT_EQ(game::GameScene::bestlevel, 6);
    EXPECT_EQ(storedBest(), 6);

    // One second later the next level runs, fresh.
    frames(59);
    // The fade lasts 1 second, or 60 frames: after 59 it is still running, and the next frame ends
    // it.
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    const auto running = eventsOf(Kind::SceneRunning);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].name, "Level6");
    EXPECT_EQ(running[0].frame, at + 60);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->record().number, 6);
    EXPECT_FALSE(layer()->isSolved());
}

TEST_F(LevelPlay, TheLastLevelLeadsToComingSoon) {
    openSolved(64, 64);
    tap(kDoorPoint);
    const auto transitions = eventsOf(Kind::Transition);
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].name, "comingSoonScene");
    EXPECT_FLOAT_EQ(transitions[0].duration, 1.0f);
    // The stored value is the next level to play, so after level 64 it is 65, a number for which
    // the catalogue has no record.
    EXPECT_EQ(storedBest(), 65);
    EXPECT_EQ(game::GameScene::bestlevel, 65);
}

TEST_F(LevelPlay, ReplayingAnEarlierLevelKeepsTheBestLevel) {
    openSolved(9, 3);
    clearLog();
    tap(kDoorPoint);
    // Finishing level 3 would record 4, which is below the stored 9, so neither a write nor a
    // flush happens. The fade to level 4 still takes place.
    EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
    EXPECT_TRUE(eventsOf(Kind::Flush).empty());
    EXPECT_EQ(namesOf(Kind::Transition), std::vector<std::string>{"Level4"});
    EXPECT_EQ(game::GameScene::bestlevel, 9);
    EXPECT_EQ(storedBest(), 9);
}

TEST_F(LevelPlay, WithoutTheAdvertTheProgressIsKeptAndTheLevelStaysOnScreen) {
    java.missing.insert("AppActivity.showIntestial");
    open(5);
    // Sets the record directly without touching the store, so the value 6 found there later can
    // only come from the tap on the door.
    game::GameScene::bestlevel = 5;
    spell(record->answer);
    clearLog();
    for (int t = 0; t < 4; ++t) tap(kDoorPoint);
    // Longer than the 60 frames of a fade, so a transition begun by any of the four taps would
    // have ended and replaced the level.
    frames(90);
    // Stored once, on the first tap: later taps find the record already past this level.
    const auto stores = eventsOf(Kind::StoreSet);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].value, 6);
    EXPECT_EQ(eventsOf(Kind::Flush).size(), 1u);
    EXPECT_EQ(namesOf(Kind::Lookup), std::vector<std::string>(4, "AppActivity.showIntestial"));
    EXPECT_TRUE(eventsOf(Kind::Call).empty());
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    EXPECT_EQ(game::GameScene::bestlevel, 6);
    EXPECT_EQ(storedBest(), 6);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->screenName(), "Level5");
    // The number has moved on to 6 although level 5 is still on screen. It rises once and not per
    // tap, as it is still 6 after four of them.
    EXPECT_EQ(layer()->currentLevelNumber(), 6);
    EXPECT_TRUE(layer()->isSolved());
}

TEST_F(LevelPlay, WithoutTheAdvertAReplayedLevelStoresNothing) {
    java.missing.insert("AppActivity.showIntestial");
    openSolved(9, 3);
    clearLog();
    tap(kDoorPoint);
    tap(kDoorPoint);
    EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    // Two taps, yet the number went from 3 to 4 only once; bestlevel stays at 9 because 4 is
    // lower.
    EXPECT_EQ(layer()->currentLevelNumber(), 4);
    EXPECT_EQ(game::GameScene::bestlevel, 9);
}

TEST_F(LevelPlay, TheBackKeyLeadsToTheLevelSelectInEveryStateAndStoresNothing) {
    // The order of the values is used below: the comparison with Solved also takes in
    // SolvedAdvertMissing, so a new unsolved state belongs before Solved.
    enum class State { Fresh, Turned, Solved, SolvedAdvertMissing };
    for (State state : {State::Fresh, State::Turned, State::Solved, State::SolvedAdvertMissing}) {
        SCOPED_TRACE(int(state));
        startOver();
        java.missing.clear();
        if (state == State::SolvedAdvertMissing) java.missing.insert("AppActivity.showIntestial");
        open(2);
        if (state == State::Turned) tapWheel(1, 3);
        if (state >= State::Solved) spell(record->answer);
        if (state == State::SolvedAdvertMissing) tap(kDoorPoint);
        // Comes after the door tap, because with the advert missing that tap does store progress.
        // Only what the back key does is examined.
        clearLog();
        back();
        EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
        EXPECT_TRUE(eventsOf(Kind::Flush).empty());
        const auto transitions = eventsOf(Kind::Transition);
        ASSERT_EQ(transitions.size(), 1u);
        EXPECT_EQ(transitions[0].name, "LevelScene");
        EXPECT_FLOAT_EQ(transitions[0].duration, 1.0f);
        finishFade();
        EXPECT_NE(screen<game::LevelScene>(), nullptr);
    }
    java.missing.clear();
}

TEST_F(LevelPlay, OtherKeysDoNothingOnALevel) {
    open(2);
    for (int code : {0, 4, 5, 7, 82}) key(engine::KeyCode(code));
    // Long enough for a 1 second fade to finish, so a key that led elsewhere would also show in
    // the screen name.
    frames(70);
    EXPECT_TRUE(eventsOf(Kind::Transition).empty());
    EXPECT_EQ(layer()->screenName(), "Level2");
}

TEST_F(LevelPlay, AReopenedLevelStartsUnsolvedWithItsInitialLetters) {
    open(1);
    spell(record->answer);
    // Gives the door time to move, about 72.5 px by frame 30, so the check of the panel's place
    // below can tell a new layer from the old one.
    frames(30);
    ASSERT_TRUE(layer()->isSolved());
    back();
    finishFade();
    ASSERT_NE(screen<game::LevelScene>(), nullptr);
    // Level 1's cell: the first of page 0, its button under the finger.
    tap({200, 360});
    finishFade();
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->screenName(), "Level1");
    EXPECT_FALSE(layer()->isSolved());
    // The level was opened from the level select and not through open, but record still points to
    // level 1, so the helpers read the right wheels.
    EXPECT_EQ(letters(), record->initialLetters);
    EXPECT_EQ(shownLetters(), record->initialLetters);
    EXPECT_FLOAT_EQ(leftPanel()->position().x, 0.16f * kDesignW);
    EXPECT_EQ(leftPanel()->numberOfRunningActions(), 0u);
}

}  // namespace
