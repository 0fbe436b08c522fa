/*
 * Plays one riddle level from its LevelSpec: a door behind a board with the riddle, and a row of
 * letter wheels to turn until they spell an accepted word. Touches, step events and keys all end
 * in setWheelLetter(), which changes `wheelLetters` and the label together. Input never decides
 * the outcome; update() compares the letters each frame and sets `solved`. From then on the wheels
 * are locked, the door panels move, and a tap in the advance area or Enter or Space leads through
 * advanceFromSolved() to the next scene.
 */
#include "game/levels/LevelLayer.h"

#include "engine/actions/Actions.h"
#include "engine/host/Engine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Format.h"
#include "game/bridge/HostBridge.h"
#include "game/content/LevelCatalogue.h"
#include "game/levels/Levels.h"
#include "game/screens/GameScene.h"
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/Sounds.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kWheelSpacing = 50;
}  // namespace

LevelLayer::LevelLayer(engine::Engine& engine, const LevelSpec& record) : Layer(engine), record_(record) {}

LevelLayer::~LevelLayer() = default;

std::string_view LevelLayer::screenName() const { return levelScreenName(record_.number); }

bool LevelLayer::init() {
    if (!Layer::init()) return false;
    levelNumber = record_.number;
    solved = false;
    // The letters must be in place before addWheel(), which builds each label from them.
    for (std::size_t i = 0; i < record_.wheelCount(); ++i)
        wheelLetters[i] = std::int8_t(record_.initialLetters[i]);

    listenForKeys();

    auto touches = std::make_unique<engine::TouchListener>();
    touches->swallowTouches = true;
    touches->onTouchBegan = [this](const engine::Touch& touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine().events().addListener(std::move(touches), this);

    auto steps = std::make_unique<engine::StepListener>();
    steps->onStep = [this](engine::Vec2 point, int n, engine::Event*) { onStep(point, n); };
    engine().events().addListener(std::move(steps), this);

    addDoorAndBoard();
    for (std::size_t i = 0; i < record_.wheelCount(); ++i) addWheel(i);
    // Comes last because update() uses the panels and letters set up above.
    scheduleUpdate();
    return true;
}

void LevelLayer::addDoorAndBoard() {
    const engine::Size size = engine().director().visibleSize();
    const float w = size.width, h = size.height;
    addChild(engine::Sprite::create(engine(), "Image/backscreen.png"), kDoorZ)
        ->setPosition(0.5f * w, 0.5f * h);
    leftPanel = addChild(engine::Sprite::create(engine(), record_.leftPanelImage), kDoorZ);
    leftPanel->setPosition(0.16f * w, 0.5f * h);
    rightPanel = addChild(engine::Sprite::create(engine(), record_.rightPanelImage), kDoorZ);
    // Measured from the left panel's x, so the distance between the panels is the same at every
    // view width.
    rightPanel->setPosition(0.16f * w + kRightPanelOffset, 0.5f * h);
    setMarginArt(marginArtFor(record_.backgroundImage));
    addChild(engine::Sprite::create(engine(), record_.backgroundImage), kSceneryZ)
        ->setPosition(0.5f * w, 0.5f * h);
    auto* board = addChild(engine::Sprite::create(engine(), "Level1to20/board.png"), kSceneryZ);
    board->setPosition(0.65f * w, 0.58f * h);
    addRiddle(*board);
}

void LevelLayer::addRiddle(engine::Sprite& board) {
    auto riddle = engine::Label::createWithBMFont(engine(), "Level1to20/text.fnt", record_.riddle,
                                                  engine::TextHAlignment::Center);
    riddle->setScale(0.25f);
    // Computed from the board's place in the layer but taken in the board's own coordinates.
    const engine::Vec2 b = board.position();
    const engine::Size bs = board.contentSize();
    riddle->setPosition(b.x - (bs.width - 35), b.y - (bs.height - 90));
    // The label is drawn at a quarter of its size, so 2.6 board widths of text area cover 0.65 of
    // the board: 1040 units become 260 for a board 400 wide.
    riddle->setDimensions(float(double(bs.width) * 2.6), 0);
    board.addChild(std::move(riddle), kRiddleZ);
}

void LevelLayer::addWheel(std::size_t i) {
    const engine::Size size = engine().director().visibleSize();
    const engine::Vec2 origin = engine().director().visibleOrigin();
    auto* wheel = addChild(engine::Sprite::create(engine(), "Level1to20/image6.png"), kWheelZ);
    // The slot, not the index, sets the place. In level 43 the fifth wheel has slot 5, so on a
    // view 480 wide with origin 0 it stands at 480 * 0.4 + 5 * 50 = 442.
    wheel->setPosition(
        size.width * record_.wheelRowStart + origin.x + kWheelSpacing * float(record_.wheelSlots[i]),
        0.2f * size.height + origin.y);
    wheelSprites[i] = wheel;

    auto letter = engine::Label::createWithSystemFont(engine(), engine::stringFormat("%c", wheelLetters[i]),
                                                      "arial.ttf", 34, {0, 0}, engine::TextHAlignment::Left,
                                                      engine::TextVAlignment::Top);
    letter->setColor({255, 0, 0});
    // The letter is a child of the layer, not of the wheel, so its place is worked out from the
    // wheel's.
    letter->setPosition(wheel->position().x - 7, wheel->position().y - 5);
    wheelLabels[i] = addChild(std::move(letter), kLetterZ);
}

// The door is handled before the spelling test, so the frame that finds the word only plays the
// solved sound and the panels start on the next one.
void LevelLayer::update(float) {
    if (solved) {
        // The panels' first move is the door starting to open; each later frame adds its own.
        if (!doorHeard) engine().audio().play(sounds::kDoor);
        doorHeard = true;
        leftPanel->runAction(engine::MoveBy::create(1, {-10, 0}));
        rightPanel->runAction(engine::MoveBy::create(1, {10, 0}));
    }
    bool spelled = wheelsSpell(record_.answer);
    for (std::size_t i = 0; !spelled && i < record_.alternativeAnswers.size(); ++i)
        spelled = wheelsSpell(record_.alternativeAnswers[i]);
    // Must come before `solved` is set, or the sound would never play; afterwards the flag keeps
    // it from repeating.
    if (spelled && !solved) engine().audio().play(sounds::kSolved);
    if (spelled) solved = true;
}

// Needs a word with at least as many letters as there are wheels, since it reads word[i] for each
// one.
bool LevelLayer::wheelsSpell(std::string_view word) const {
    for (std::size_t i = 0; i < record_.wheelCount(); ++i)
        if (wheelLetters[i] != std::int8_t(word[i])) return false;
    return true;
}

bool LevelLayer::onTouchBegan(const engine::Touch& touch, engine::Event*) {
    const engine::Vec2 p = touch.location();
    // A tap that turns the last wheel into place cannot also advance, because `solved` is set only
    // by a later update().
    if (kAdvanceArea.containsStrictly(p) && solved) advanceFromSolved();
    stepWheelsAt(p, 1);
    return true;
}

void LevelLayer::advanceFromSolved() {
    // Only the record's own number is stored, so further taps after a failed host
    // lookup cannot raise the progress past levels never solved.
    levelNumber = record_.number + 1;
    // Progress is stored before the host call, so it is kept even when the lookup fails and the
    // level stays on screen.
    GameScene::recordLevelSolved(engine().store(), record_.number);
    if (!callHostMethod(engine().java(), kAppActivity, "showIntestial")) return;
    advance();
}

void LevelLayer::advance() {
    // After level 64 there is no next record, so the coming-soon scene follows instead.
    auto next = record_.number < kLevelCount ? routes::level(engine(), record_.number + 1)
                                             : routes::comingSoon(engine());
    engine().director().replaceScene(std::move(next), routes::kFadeSec);
}

void LevelLayer::onStep(engine::Vec2 point, int steps) { stepWheelsAt(point, steps); }

void LevelLayer::stepWheelsAt(engine::Vec2 point, int steps) {
    // The loop does not stop at the first hit: a point inside two overlapping boxes turns both
    // wheels.
    for (std::size_t i = 0; i < record_.wheelCount(); ++i)
        if (wheelSprites[i]->boundingBox().containsPoint(point)) stepWheel(i, steps);
}

// Turns wheel `i` by `steps` letters, wrapping at both ends, with one sound however many steps
// there are. Only one of the two loops runs, as the first ends with `steps` at 0. From Y, +3
// passes Z and A to reach B; from B, -3 passes A and Z to reach Y.
void LevelLayer::stepWheel(std::size_t i, int steps) {
    std::int8_t c = wheelLetters[i];
    if (solved || c > 'Z' || steps == 0) return;
    engine().audio().play(steps > 0 ? sounds::kWheelForward : sounds::kWheelBack);
    for (; steps > 0; --steps) c = c == 'Z' ? std::int8_t('A') : std::int8_t(c + 1);
    for (; steps < 0; ++steps) c = c <= 'A' ? std::int8_t('Z') : std::int8_t(c - 1);
    setWheelLetter(i, c);
}

void LevelLayer::setWheelLetter(std::size_t i, std::int8_t letter) {
    wheelLetters[i] = letter;
    wheelLabels[i]->setString(engine::stringFormat("%c", letter));
}

void LevelLayer::onKeyReleased(engine::KeyCode code, engine::Event*) {
    using engine::KeyCode;
    if (code == KeyCode::Back) {
        engine().director().replaceScene(routes::levelSelect(engine()), routes::kFadeSec);
    } else if (code == KeyCode::Enter || code == KeyCode::Space) {
        // Before the level is solved these keys do nothing.
        if (solved) advanceFromSolved();
    } else if (playWheelKey(code) && !highlight) {
        highlight = addChild(engine::Sprite::create(engine(), "Level1to20/highlight.png"), kHighlightZ);
        moveHighlight(0);
    }
}

bool LevelLayer::playWheelKey(engine::KeyCode code) {
    using engine::KeyCode;
    switch (code) {
        case KeyCode::Left:
        case KeyCode::Backspace:
            // Backspace only moves left; the letter there stays.
            moveHighlight(-1);
            return true;
        case KeyCode::Right:
            moveHighlight(+1);
            return true;
        case KeyCode::Up:
            stepWheel(highlighted, +1);
            return true;
        case KeyCode::Down:
            stepWheel(highlighted, -1);
            return true;
        default:
            break;
    }
    if (!engine::isLetterKey(code)) return false;
    // Repeats stepWheel()'s guard because setWheelLetter() has none of its own.
    if (!solved && wheelLetters[highlighted] <= 'Z') {
        engine().audio().play(sounds::kWheelForward);
        setWheelLetter(highlighted, std::int8_t(engine::letterOf(code)));
        // On the last wheel the highlight stays put, so another typed letter replaces the one
        // there.
        moveHighlight(+1);
    }
    return true;
}

void LevelLayer::moveHighlight(int by) {
    const int last = int(record_.wheelCount()) - 1;
    // The sum is made in int because an unsigned 0 - 1 would wrap to a huge index. With six
    // wheels, 0 - 1 stays at 0 and 5 + 1 stays at 5.
    highlighted = std::size_t(std::clamp(int(highlighted) + by, 0, last));
    if (highlight) highlight->setPosition(wheelSprites[highlighted]->position());
}

}  // namespace game
