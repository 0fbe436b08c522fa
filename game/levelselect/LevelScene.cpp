/*
 * Lays the pages of level cells in one row and moves the whole row sideways to bring another page
 * on screen. Swipes, wheel steps and arrow keys all end in turnPage, which checks the bounds and
 * hands over to slide. The sliding flag is set there and cleared when the movement ends, and until
 * then no further turn starts. Cells are children of their page, so they travel with it. A cell
 * click and the Enter key both open a level through Levels.
 */
#include "game/levelselect/LevelScene.h"

#include "engine/actions/Actions.h"
#include "engine/host/Engine.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Format.h"
#include "game/screens/GameScene.h"
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/SoundSwitch.h"
#include "game/screens/Sounds.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kSlideSec = 1.0f;
constexpr float kPageWidth = 800;
constexpr int kCellZ = 5;
constexpr float kCellScale = 1.2f;
}  // namespace

LevelScene::~LevelScene() = default;

std::unique_ptr<engine::Scene> LevelScene::createScene(engine::Engine& engine) {
    auto scene = engine::Scene::createWithPhysics(engine);
    scene->physicsWorld()->setGravity({0, 0});
    return engine::createSceneWithLayer<LevelScene>(std::move(scene));
}

// Levels 1 to 16 fall through to page 0, as does a best outside every range, such as the 65
// recorded once level 64 is solved.
int LevelScene::startingPage(int b) {
    if (b >= 17 && b <= 32) return 1;
    if (b >= 33 && b <= 48) return 2;
    if (b >= 49 && b <= 64) return 3;
    return 0;
}

bool LevelScene::init() {
    if (!Layer::init()) return false;
    const int best = GameScene::loadBestLevel(engine().store());

    listenForKeys();

    auto touches = std::make_unique<engine::TouchListener>();
    touches->swallowTouches = true;
    touches->onTouchBegan = [this](const engine::Touch& t, engine::Event* e) { return Began(t, e); };
    touches->onTouchMoved = [this](const engine::Touch& t, engine::Event* e) { Moved(t, e); };
    touches->onTouchEnded = [this](const engine::Touch& t, engine::Event* e) { Ended(t, e); };
    engine().events().addListener(std::move(touches), this);

    auto steps = std::make_unique<engine::StepListener>();
    // Only the sign of the step count is used, so a wheel movement of 3 steps still turns a single
    // page.
    steps->onStep = [this](engine::Vec2, int n, engine::Event*) { turnPage(n > 0 ? +1 : -1); };
    engine().events().addListener(std::move(steps), this);

    bestLevel = best;
    currentPage = 0;
    sliding = touchDown = dragged = false;
    currentPage = startingPage(best);
    addPages(currentPage);
    // Cells need their page to exist, so this follows addPages. Level 16 goes to page 15 / 16 = 0
    // and level 17 to page 16 / 16 = 1.
    for (int n = 1; n <= kPageCount * kCellsPerPage; ++n)
        addCell(*pages[std::size_t((n - 1) / kCellsPerPage)], n, best);
    return true;
}

void LevelScene::addPages(int firstPage) {
    const engine::Size size = engine().director().visibleSize();
    const engine::Vec2 origin = engine().director().visibleOrigin();
    std::array<std::unique_ptr<engine::Sprite>, kPageCount> made;
    for (auto& page : made) page = engine::Sprite::create(engine(), "Image/lvlbg.png");
    setMarginArt(marginArtFor("Image/lvlbg.png"));
    // The first page is centred at x = 400 and the others stand whole page widths away. With
    // firstPage 2 the pages get x = -1200, -400, 400 and 1200.
    for (int i = 0; i < kPageCount; ++i)
        made[std::size_t(i)]->setPosition(400 + kPageWidth * float(i - firstPage),
                                          size.height * 0.5f + origin.y);
    for (int i = 0; i < kPageCount; ++i) pages[std::size_t(i)] = addChild(std::move(made[std::size_t(i)]));
}

// Positions are in the page's own space, four cells to a row with rows going down. Level 22 has
// index 5, so it stands in column 1 of row 1 at x = 350, y = 260.
void LevelScene::addCell(engine::Sprite& page, int n, int best) {
    const int index = (n - 1) % kCellsPerPage;
    const float x = 200 + 150 * float(index % 4);
    const float y = 360 - 100 * float(index / 4);
    // A locked cell is a plain sprite without a click listener, so it offers no way into its
    // level.
    if (n > best) {
        auto* lock = page.addChild(engine::Sprite::create(engine(), "Image/locked.png"), kCellZ);
        lock->setPosition(x, y);
        lock->setScale(kCellScale);
        return;
    }
    auto* button = page.addChild(engine::Button::create(engine(), "Image/unlocked.png"), kCellZ);
    button->setPosition(x, y);
    button->setScale(kCellScale);
    button->addClickEventListener([this, n](engine::Node*) { Levels(n); });
    auto label = engine::Label::createWithBMFont(engine(), "fonts/lvlpgfont-export.fnt", "",
                                                 engine::TextHAlignment::Left);
    label->setScale(1.5f);
    label->setPosition(x, y + 15);
    auto* shown = page.addChild(std::move(label), kCellZ);
    shown->setString(engine::stringFormat("%i", n));
}

void LevelScene::Levels(int n) {
    auto level = routes::level(engine(), n);
    // The scene is made before the sound is played, so a number without a level causes neither a
    // click nor a change of screen.
    if (!level) return;
    engine().audio().play(sounds::kButton);
    engine().director().replaceScene(std::move(level), routes::kFadeSec);
}

bool LevelScene::Began(const engine::Touch& touch, engine::Event*) {
    touchDown = true;
    startPoint = touch.location();
    // Each touch is judged on its own movement: a plain tap must never slide the pages on
    // the strength of a move left over from a swipe ignored during a slide.
    dragged = false;
    lastPoint = startPoint;
    return true;
}

void LevelScene::Moved(const engine::Touch& touch, engine::Event*) {
    lastPoint = touch.location();
    dragged = true;
}

void LevelScene::Ended(const engine::Touch&, engine::Event*) {
    if (sliding) return;
    // A tap brings no Moved between Began and Ended, so dragged is still false and it stops here.
    if (!touchDown || !dragged) return;
    // Both ends are cut to whole pixels before they are compared. From 300.9 to 230.2 gives 300 -
    // 230 = 70, just enough to turn to the next page.
    const int s = int(startPoint.x);
    const int l = int(lastPoint.x);
    if (s - l >= kSwipeDistance) turnPage(+1);
    else if (l - s >= kSwipeDistance) turnPage(-1);
    touchDown = false;
    dragged = false;
}

void LevelScene::turnPage(int step) {
    if (sliding) return;
    // The row does not wrap: going on from the last page or back from the first does nothing.
    // Going on moves the row left, hence the negative distance.
    if (step > 0 && currentPage < kPageCount - 1) slide(-kPageWidth, +1);
    else if (step < 0 && currentPage > 0) slide(+kPageWidth, -1);
}

void LevelScene::slide(float dx, int pageStep) {
    sliding = true;
    engine().audio().play(dx < 0 ? sounds::kPageLeft : sounds::kPageRight);
    // Every page moves by the same distance in the same time, which keeps the row evenly spaced.
    // The last page is left out here because it gets its own action below.
    for (int i = 0; i < kPageCount - 1; ++i)
        pages[std::size_t(i)]->runAction(engine::MoveBy::create(kSlideSec, {dx, 0}));
    // The last page's move carries the step, so the page changes when the slide has ended.
    pages[kPageCount - 1]->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideSec, {dx, 0}),
                                                              engine::CallFunc::create([this, pageStep] {
                                                                  // Until this runs currentPage still names the page
                                                                  // being left, so code that reads it has to check
                                                                  // sliding as well, as the Enter key does.
                                                                  currentPage += pageStep;
                                                                  sliding = false;
                                                              })));
}

void LevelScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    using engine::KeyCode;
    if (code == KeyCode::Back) {
        engine().director().replaceScene(routes::mainMenu(engine()), routes::kFadeSec);
    } else if (SoundSwitch::isToggleKey(code)) {
        SoundSwitch::toggle(engine());
    } else if (code == KeyCode::Left || code == KeyCode::Right) {
        turnPage(code == KeyCode::Right ? +1 : -1);
    } else if (code == KeyCode::Enter && !sliding) {
        // The highest open level of this page is the best level, capped at the page's last cell.
        // With a best of 20, page 0 gives 16 and page 1 gives 20, while page 2 gives 20, which is
        // not above 32, so nothing opens.
        const int highest = std::min(bestLevel, (currentPage + 1) * kCellsPerPage);
        if (highest > currentPage * kCellsPerPage) Levels(highest);
    }
}

}  // namespace game
