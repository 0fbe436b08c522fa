/*
 * Drives the level select through touches, keys and counted frames, and checks pages, cells,
 * slides and the fades it starts. Most tests open the scene over a stored best level, act, and
 * then read the result from the pages' places, the scene's own page and sliding state, or the
 * event log. Positions are worked out here from the cell number and the page's present place, so
 * the same helpers serve for still pages and for pages in mid slide. Tests that loop over rows
 * start over for each row, since the store, the log and the open page would otherwise carry into
 * the next one.
 */
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "game/levelselect/LevelScene.h"
#include "game/screens/GameScene.h"
#include "tests/support/GameTest.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using game::LevelScene;
using testsupport::FixtureAssets;
using testsupport::GameTest;
using Kind = testsupport::GameEvent::Kind;

namespace {

constexpr int kPages = 4;
constexpr int kCells = 16;
constexpr float kPageWidth = 800;

// The page that opens first for best level `b`: the one holding b, else the first.
int expectedStartPage(int b) {
    // Both ends of each range belong to it: 32 still opens page 1 and 33 opens page 2. A best of
    // 65 or more, with all 64 cells unlocked, lies on no page and falls through to page 0.
    if (b >= 17 && b <= 32) return 1;
    if (b >= 33 && b <= 48) return 2;
    if (b >= 49 && b <= 64) return 3;
    return 0;
}

// Where cell n stands on its page, in the page's coordinates.
engine::Vec2 cellOnPage(int n) {
    // Cells count from 1, row by row from the top left, y growing upward. Cell 6 has index 5, so
    // column 1 and row 1, at (350, 260); cell 17 has index 0 again and stands at (200, 360) on
    // page 1.
    const int index = (n - 1) % kCells;
    return {200 + 150 * float(index % 4), 360 - 100 * float(index / 4)};
}

class LevelSelect : public GameTest {
protected:
    // Opens the level select over a store holding `best` (nothing stored when absent).
    LevelScene* open(std::optional<int> best = std::nullopt) {
        // The store must be filled before the scene is created, because the best level decides the
        // first page and the locks.
        if (best) engine().store().setInteger("BestLevel", *best);
        show(LevelScene::createScene(engine()));
        // Drops the events of the set-up, so that the tests see just the fades and store writes
        // that follow.
        clearLog();
        return select();
    }
    LevelScene* select() const { return screen<LevelScene>(); }

    // Finds the pages by their background picture among the layer's direct children. Callers use
    // the index as the page number, so this relies on the children standing in page order.
    std::vector<engine::Sprite*> pages() const {
        std::vector<engine::Sprite*> out;
        for (const auto& child : select()->children())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get());
                s && s->imagePath() == "Image/lvlbg.png")
                out.push_back(s);
        return out;
    }
    // Where cell n stands on the screen now, from its page's place.
    engine::Vec2 cellOnScreen(int n) const {
        // A page's position is its centre, so taking off half of 800 by 480 gives its lower left
        // corner. With page 1 on the screen its centre is (400, 240) and cell 17 is at (200, 360);
        // were that page one place to the right, the cell would be at x = 1000, off the screen.
        const engine::Sprite* page = pages()[std::size_t((n - 1) / kCells)];
        const engine::Vec2 c = cellOnPage(n);
        return {page->position().x - 400 + c.x, page->position().y - 240 + c.y};
    }
    // Matches on the exact position, which works because the cells' places are whole numbers. A
    // locked cell has a sprite there and no button, so the result is null for it.
    engine::Button* button(int n) const {
        for (const auto& child : pages()[std::size_t((n - 1) / kCells)]->children())
            if (auto* b = dynamic_cast<engine::Button*>(child.get()); b && b->position() == cellOnPage(n))
                return b;
        return nullptr;
    }

    // Takes three frames, one after each event. The last one already moves a slide that the lift
    // has started, so tests that count slide steps must add it to their own frames.
    void swipe(engine::Vec2 from, engine::Vec2 to) {
        down(from);
        frames(1);
        move(to);
        frames(1);
        up(to);
        frames(1);
    }
    // Pages stand side by side, page p on the screen.
    void expectPagesAt(int p) const {
        const auto all = pages();
        // A failed assertion here leaves just this helper, not the calling test; it keeps the loop
        // from indexing past a short list.
        ASSERT_EQ(all.size(), std::size_t(kPages));
        for (int i = 0; i < kPages; ++i) {
            // With page 1 on the screen the centres are at -400, 400, 1200 and 2000. The tolerance
            // allows for float error left by a slide.
            EXPECT_NEAR(all[std::size_t(i)]->position().x, 400 + kPageWidth * float(i - p), 1e-3)
                << "page " << i;
            EXPECT_FLOAT_EQ(all[std::size_t(i)]->position().y, 240) << "page " << i;
        }
    }
    std::vector<std::string> transitions() const { return namesOf(Kind::Transition); }
};

TEST_F(LevelSelect, TheSceneIsAPhysicsSceneWithoutGravity) {
    show(LevelScene::createScene(engine()));
    engine::PhysicsWorld* world = director().runningScene()->physicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->gravity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(director().runningScene()->screenName(), "LevelScene");
}

TEST_F(LevelSelect, PagesAndCellsFollowTheBestLevel) {
    // The values sit on both sides of each page boundary, with 0 and -4 below the first level and
    // 65 and 200 beyond the last.
    for (int stored : {1, 16, 17, 65, 0, 32, 33, 48, 49, 64, -4, 200}) {
        SCOPED_TRACE("stored best " + std::to_string(stored));
        startOver();
        const LevelScene* layer = open(stored);
        const int best = std::max(stored, 1);  // a stored value below 1 reads as 1
        EXPECT_EQ(game::GameScene::bestlevel, best);
        const int p = expectedStartPage(best);
        EXPECT_EQ(layer->page(), p);
        expectPagesAt(p);

        const auto all = pages();
        for (int k = 0; k < kPages; ++k) {
            const engine::Sprite& page = *all[std::size_t(k)];
            int unlocked = 0;
            for (int n = 16 * k + 1; n <= 16 * k + kCells; ++n) {
                SCOPED_TRACE("cell " + std::to_string(n));
                const engine::Vec2 at = cellOnPage(n);
                const engine::Button* btn = nullptr;
                const engine::Label* number = nullptr;
                const engine::Sprite* lock = nullptr;
                // Children are told apart by type and place: button and lock share the cell's
                // centre, while the number stands 15 above it. All three are gathered first, so
                // that a cell with both a button and a lock would fail.
                for (const auto& child : page.children()) {
                    const engine::Vec2 pos = child->position();
                    if (auto* b = dynamic_cast<engine::Button*>(child.get()); b && pos == at) btn = b;
                    if (auto* l = dynamic_cast<engine::Label*>(child.get());
                        l && pos == engine::Vec2{at.x, at.y + 15})
                        number = l;
                    if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && pos == at) lock = s;
                }
                if (n <= best) {
                    ++unlocked;
                    ASSERT_NE(btn, nullptr);
                    ASSERT_NE(number, nullptr);
                    EXPECT_EQ(lock, nullptr);
                    EXPECT_EQ(engine::dumpNode(*btn)["image"], "Image/unlocked.png");
                    EXPECT_EQ(btn->localZOrder(), 5);
                    EXPECT_FLOAT_EQ(btn->scaleX(), 1.2f);
                    EXPECT_FLOAT_EQ(btn->scaleY(), 1.2f);
                    EXPECT_EQ(number->string(), std::to_string(n));
                    EXPECT_EQ(engine::dumpNode(*number)["font"], "fonts/lvlpgfont-export.fnt");
                    EXPECT_FLOAT_EQ(number->scaleX(), 1.5f);
                    EXPECT_EQ(number->localZOrder(), 5);
                } else {
                    ASSERT_NE(lock, nullptr);
                    EXPECT_EQ(btn, nullptr);
                    EXPECT_EQ(number, nullptr);
                    EXPECT_EQ(lock->imagePath(), "Image/locked.png");
                    EXPECT_EQ(lock->localZOrder(), 5);
                    EXPECT_FLOAT_EQ(lock->scaleX(), 1.2f);
                }
            }
            // An unlocked cell has two children, button and number, and a locked one has just its
            // lock. For a best of 17 that makes 32 on page 0, 17 on page 1 and 16 on the others; a
            // stray or doubled child breaks the sum.
            EXPECT_EQ(page.children().size(), std::size_t(kCells + unlocked)) << "page " << k;
        }
    }
}

TEST_F(LevelSelect, AStoredBestBelowOneIsNotWrittenBack) {
    // Does not go through open(), which clears the log after showing the scene and would hide a
    // write made while the scene is being set up.
    startWithStoredBest(0);
    show(LevelScene::createScene(engine()));
    frames(5);
    EXPECT_EQ(game::GameScene::bestlevel, 1);
    EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
    EXPECT_TRUE(eventsOf(Kind::Flush).empty());
    EXPECT_EQ(storedBest(), 0);
}

TEST_F(LevelSelect, LevelsOpensAnyLevelThroughAOneSecondFadeWhateverTheLock) {
    for (int n : {1, 2, 17, 40, 64}) {
        SCOPED_TRACE(n);
        startOver();
        LevelScene* layer = open(1);
        // Calls the method directly, past the buttons: with a best of 1 all but the first of these
        // levels are locked and have no button to tap.
        layer->Levels(n);
        frames(1);
        const auto fades = eventsOf(Kind::Transition);
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ(fades[0].name, "Level" + std::to_string(n));
        EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    }
}

TEST_F(LevelSelect, LevelsIgnoresNumbersOutsideTheCatalogue) {
    // The valid numbers are 1 to 64, so 0 and 65 are the nearest ones outside. A best of 65 rules
    // out a lock as the reason for nothing opening.
    LevelScene* layer = open(65);
    for (int n : {0, 65, -1}) layer->Levels(n);
    frames(2);
    EXPECT_TRUE(transitions().empty());
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(select(), layer);
}

TEST_F(LevelSelect, ATapOnAnUnlockedCellOpensItsLevel) {
    // The diagonal of the grid: these four cells cover each row and each column once.
    for (int n : {1, 6, 11, 16}) {
        SCOPED_TRACE(n);
        startOver();
        open(65);
        tap(cellOnScreen(n));
        EXPECT_EQ(transitions(), std::vector<std::string>{"Level" + std::to_string(n)});
        ASSERT_FALSE(eventsOf(Kind::Transition).empty());
        EXPECT_FLOAT_EQ(eventsOf(Kind::Transition)[0].duration, 1.0f);
    }
}

TEST_F(LevelSelect, AButtonIsHitOverItsScaledPicture) {
    // Half the button's size on the screen, with its scale of 1.2 counted in. The rows below probe
    // half a pixel inside and outside these edges, so a hit test on the unscaled picture would
    // fail the inside rows.
    const float hw = 1.2f * FixtureAssets::kCell.width / 2, hh = 1.2f * FixtureAssets::kCell.height / 2;
    struct Row {
        float dx, dy;
        bool opens;
    };
    const Row rows[] = {{hw - 0.5f, 0, true},  {-hw + 0.5f, 0, true}, {0, hh - 0.5f, true},
                        {0, -hh + 0.5f, true}, {hw + 0.5f, 0, false}, {0, hh + 0.5f, false},
                        {-hw - 0.5f, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE("offset (" + std::to_string(r.dx) + ", " + std::to_string(r.dy) + ")");
        startOver();
        open(65);
        const engine::Vec2 c = cellOnScreen(6);
        tap({c.x + r.dx, c.y + r.dy});
        EXPECT_EQ(transitions(), r.opens ? std::vector<std::string>{"Level6"} : std::vector<std::string>{});
    }
}

TEST_F(LevelSelect, ALockedCellOpensNothing) {
    // Levels 4, 5 and 16 are locked but on the page that is showing, so the taps do land on their
    // cells.
    open(3);
    for (int n : {4, 5, 16}) tap(cellOnScreen(n));
    frames(3);
    EXPECT_TRUE(transitions().empty());
    EXPECT_EQ(select()->page(), 0);
}

TEST_F(LevelSelect, SwipesSlideByTheTruncatedDistanceBetweenStartAndLastMove) {
    // From page 1, leftward swipes go on to page 2 and rightward ones back to page 0.
    struct Row {
        float from, to;
        int page;
    };
    // A slide needs 70 whole pixels, counted after each end is truncated by itself. From 400 to
    // 330 is 70 and slides; to 331 is 69 and does not.
    const Row rows[] = {
        {400, 330, 2},       {400, 331, 1},       {330, 400, 0},
        {331, 400, 1},       {170.9f, 100.2f, 2},  // 70.7 px, and 170 - 100 = 70
        {100.2f, 170.9f, 0}, {170.2f, 100.9f, 2},  // 69.3 px, yet its whole pixels are 70 apart
        {100.9f, 170.2f, 0}, {170.9f, 101.0f, 1},  // 69.9 px: 170 - 101 = 69
        {29.5f, -40.9f, 1},                        // truncated toward zero: 29 - (-40) = 69
        {700, 100, 2},       {100, 700, 0},       {400, 400, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("swipe from " + std::to_string(r.from) + " to " + std::to_string(r.to));
        startOver();
        open(20);
        ASSERT_EQ(select()->page(), 1);
        swipe({r.from, 240}, {r.to, 240});
        // Checked right after the lift, so a slide must begin at once; the page number alone could
        // not show that, as it changes only at the end.
        EXPECT_EQ(select()->isSliding(), r.page != 1);
        frames(60);
        EXPECT_FALSE(select()->isSliding());
        EXPECT_EQ(select()->page(), r.page);
        expectPagesAt(r.page);
    }
}

TEST_F(LevelSelect, ThePageChangesWhenTheOneSecondSlideEnds) {
    open(20);
    swipe({500, 240}, {300, 240});
    // The slide takes its first step in the frame the finger lifts; it ends sixty frames on.
    for (int f = 1; f < 59; ++f) {
        frames(1);
        ASSERT_TRUE(select()->isSliding()) << f;
        ASSERT_EQ(select()->page(), 1) << f;
    }
    frames(1);
    EXPECT_FALSE(select()->isSliding());
    EXPECT_EQ(select()->page(), 2);
    expectPagesAt(2);
}

TEST_F(LevelSelect, ASwipeIsJudgedByItsLastMoveNotWhereTheFingerLifts) {
    struct Row {
        std::vector<float> moves;
        float liftAt;
        int page;
    };
    // In the first row the lift is 150 px left of the start but the last move is 10 px left, so
    // nothing slides. The third row is its mirror, with a lift 120 px right after a last move 10
    // px right.
    const Row rows[] = {
        {{300, 390}, 250, 1},  // came back before lifting far away
        {{320}, 400, 2},       // lifted back at the start, but the last move was 80 px left
        {{480, 410}, 520, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("lift at " + std::to_string(r.liftAt));
        startOver();
        open(20);
        down({400, 240});
        frames(1);
        for (float x : r.moves) {
            move({x, 240});
            frames(1);
        }
        up({r.liftAt, 240});
        // One frame for the lift and sixty more, enough for a slide to start and finish if there
        // were one.
        frames(61);
        EXPECT_EQ(select()->page(), r.page);
    }
}

TEST_F(LevelSelect, ATapWithNoMoveNeverSlides) {
    open(20);
    // Even when the finger lifts far from where it came down.
    down({600, 240});
    frames(1);
    up({100, 240});
    frames(1);
    tap({400, 240});
    frames(60);
    EXPECT_FALSE(select()->isSliding());
    EXPECT_EQ(select()->page(), 1);
    expectPagesAt(1);
}

TEST_F(LevelSelect, NoSlideGoesBeyondTheFirstOrLastPage) {
    open(50);
    ASSERT_EQ(select()->page(), 3);
    swipe({600, 240}, {100, 240});
    EXPECT_FALSE(select()->isSliding());
    frames(60);
    EXPECT_EQ(select()->page(), 3);
    expectPagesAt(3);
    // The pages' places alone would not reveal a slide that runs without going anywhere; the count
    // of actions does.
    for (auto* page : pages()) EXPECT_EQ(page->numberOfRunningActions(), 0u);

    // The same at the other end, swiping right from page 0.
    startOver();
    open(1);
    swipe({100, 240}, {600, 240});
    EXPECT_FALSE(select()->isSliding());
    frames(60);
    EXPECT_EQ(select()->page(), 0);
    expectPagesAt(0);
}

TEST_F(LevelSelect, EverySlideMovesAllFourPagesTogether) {
    open(1);
    swipe({600, 240}, {100, 240});
    for (auto* page : pages()) EXPECT_EQ(page->numberOfRunningActions(), 1u);
    // With the frame inside swipe() this is step 30 of 60, so each page has moved 400 of its 800
    // px.
    frames(29);
    // Half way, every page has gone half a page.
    const auto all = pages();
    for (int i = 0; i < kPages; ++i)
        EXPECT_NEAR(all[std::size_t(i)]->position().x, 400 + kPageWidth * float(i) - 400, 0.5) << i;
    // The other thirty steps. The slide has to be over before the next swipe, since a swipe during
    // a slide is ignored.
    frames(30);
    expectPagesAt(1);
    swipe({600, 240}, {100, 240});
    frames(60);
    swipe({600, 240}, {100, 240});
    frames(60);
    EXPECT_EQ(select()->page(), 3);
    expectPagesAt(3);
    swipe({100, 240}, {600, 240});
    frames(60);
    EXPECT_EQ(select()->page(), 2);
    expectPagesAt(2);
}

TEST_F(LevelSelect, ASwipeDuringASlideIsIgnored) {
    open(20);
    swipe({600, 240}, {100, 240});
    ASSERT_TRUE(select()->isSliding());
    // One swipe each way: had either been obeyed or kept for later, the scene would end on page 1
    // or 3 instead of 2.
    swipe({100, 240}, {600, 240});
    swipe({600, 240}, {100, 240});
    frames(60);
    EXPECT_FALSE(select()->isSliding());
    EXPECT_EQ(select()->page(), 2);
    expectPagesAt(2);
    // A second full slide's time, to catch a swipe that was queued and started after the first
    // slide ended.
    frames(60);
    EXPECT_EQ(select()->page(), 2);
}

TEST_F(LevelSelect, AMoveLeftOverFromASwipeIgnoredDuringASlideNeverSlidesAPlainTap) {
    // Each touch is judged on its own movement: the ignored swipe's move does not count
    // for the tap that follows the slide.
    open(20);
    swipe({600, 240}, {100, 240});
    ASSERT_TRUE(select()->isSliding());
    // Its move goes 500 px right. If that were still remembered at the tap below, the tap would
    // slide back to page 1.
    swipe({100, 240}, {600, 240});
    frames(60);
    ASSERT_FALSE(select()->isSliding());
    ASSERT_EQ(select()->page(), 2);
    tap({100, 240});
    EXPECT_FALSE(select()->isSliding());
    frames(60);
    EXPECT_EQ(select()->page(), 2);
    expectPagesAt(2);
    // A touch that comes down and lifts elsewhere without moving is no swipe either.
    down({100, 240});
    frames(1);
    up({700, 240});
    frames(61);
    EXPECT_EQ(select()->page(), 2);
}

TEST_F(LevelSelect, ATouchThatBeginsOnAButtonGoesToTheButtonAndNeverSlides) {
    open(65);
    const engine::Vec2 c = cellOnScreen(2);
    // Dragged far off the button and lifted there: no slide and no level.
    down(c);
    frames(1);
    // 300 px left is far past the 70 that turn a page, so it is the touch's beginning on the
    // button that prevents the slide.
    move({c.x - 300, c.y});
    frames(1);
    up({c.x - 300, c.y});
    frames(61);
    EXPECT_EQ(select()->page(), 0);
    EXPECT_FALSE(select()->isSliding());
    EXPECT_TRUE(transitions().empty());
    // Dragged away and back, lifted over it: the level opens, still no slide.
    down(c);
    frames(1);
    move({c.x + 200, c.y});
    frames(1);
    // Where the finger lifts decides whether the button fires; having been 200 px away in between
    // does not cancel the press.
    move({c.x + 5, c.y});
    frames(1);
    up({c.x + 5, c.y});
    frames(1);
    EXPECT_FALSE(select()->isSliding());
    EXPECT_EQ(transitions(), std::vector<std::string>{"Level2"});
}

TEST_F(LevelSelect, ButtonsCanBeTappedDuringASlide) {
    open(65);
    // Between two rows of buttons, so that the pages take the touch.
    swipe({600, 110}, {100, 110});
    ASSERT_TRUE(select()->isSliding());
    frames(30);
    ASSERT_TRUE(select()->isSliding());
    // Level 17's button, on the page coming in, wherever the slide has it now.
    const engine::Button* target = button(17);
    ASSERT_NE(target, nullptr);
    const engine::Size s = target->contentSize();
    // Takes the middle of the unscaled button to the screen through its parents' transforms. The
    // check below compares this with the place worked out from the page's position, so two
    // separate ways must agree before the tap.
    const engine::Vec2 at = target->nodeToWorldTransform().apply({s.width / 2, s.height / 2});
    EXPECT_NEAR(at.x, cellOnScreen(17).x, 1e-3);
    tap(at);
    EXPECT_EQ(transitions(), std::vector<std::string>{"Level17"});
}

TEST_F(LevelSelect, TheBackKeyLeadsToTheMainMenu) {
    open(20);
    back();
    const auto fades = eventsOf(Kind::Transition);
    // Guards the indexing below and shows that one key press starts one fade.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].name, "MainMenuScene");
    EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    EXPECT_TRUE(eventsOf(Kind::StoreSet).empty());
}

TEST_F(LevelSelect, TheBackKeyLeadsToTheMainMenuDuringASlideToo) {
    open(20);
    swipe({600, 240}, {100, 240});
    // Leaves the slide at its eleventh step of sixty, well before its end, when the key comes.
    frames(10);
    ASSERT_TRUE(select()->isSliding());
    back();
    EXPECT_EQ(transitions(), std::vector<std::string>{"MainMenuScene"});
    // Runs the fade to its end, so the menu must really take over although the slide was cut
    // short.
    finishFade();
    EXPECT_EQ(director().runningScene()->screenName(), "MainMenuScene");
}

TEST_F(LevelSelect, OtherKeysDoNothing) {
    open(20);
    for (int code : {0, 4, 5, 7, 66}) key(engine::KeyCode(code));
    // Gives a change of screen a few frames to show up in the log before its absence is checked.
    frames(3);
    EXPECT_TRUE(transitions().empty());
}

}  // namespace
