/*
 * Builds the opening screen and times its exit. init lays the background, then puts each letter at
 * startPosition with two actions side by side, a move by moveOffset and a growth from nothing, and
 * sets two one-shot timers: one for the landing sound, one for the change to the main menu. Both
 * position functions must get the same width and sprite position, since their side offsets cancel
 * only then.
 */
#include "game/screens/SplashScene.h"

#include "engine/actions/Actions.h"
#include "engine/host/Engine.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/Sounds.h"

namespace game {
namespace {
constexpr float kFlightSec = 2.0f;
constexpr float kElasticPeriod = 0.35f;
// Leaves the finished row up for half a second after the 2 s flight.
constexpr float kMenuAfterSec = 2.5f;
// The elastic ease first reaches its end a quarter period in: the letters land there, then
// bounce about it.
constexpr float kLandingSec = kFlightSec * kElasticPeriod / 4;

// The spread: how far even letters start left of x = 200, and odd ones right, per index.
int spread(float w) { return int(w * 0.5f + 50); }

float sideOf(int i, float w) { return i % 2 == 0 ? -float(spread(w)) : float(spread(w)); }
}  // namespace

const std::array<std::string, SplashScene::kLetterCount> SplashScene::loadingarray = {
    "Image/L.png", "Image/O.png", "Image/A.png", "Image/D.png", "Image/I.png", "Image/N.png", "Image/G.png"};

std::vector<std::string> SplashScene::pictures() {
    std::vector<std::string> all{kBackground};
    all.insert(all.end(), loadingarray.begin(), loadingarray.end());
    return all;
}

SplashScene::~SplashScene() = default;

std::unique_ptr<engine::Scene> SplashScene::createScene(engine::Engine& engine) {
    return engine::createSceneWithLayer<SplashScene>(engine);
}

// The sum and the product by i are 32-bit; the product by 0.1 and the 200 are double.
engine::Vec2 SplashScene::startPosition(int i, float w, engine::Vec2 current) {
    const float product = (current.x + sideOf(i, w)) * float(i);
    return {float(double(product) * 0.1 + 200), current.y};
}

// The side offset is subtracted here but added in startPosition, so it cancels and the end x is
// 200 + (2 * current.x + 700) * i / 10 at any width. With current.x 0 and w 480, letter 1 starts
// at 229, moves 41 and ends at 270; letter 2 goes from 142 by 198 to 340. Letter 0 only rises, at
// x 200.
engine::Vec2 SplashScene::moveOffset(int i, float w, engine::Vec2 current) {
    const float product = (current.x - sideOf(i, w) + 700) * float(i);
    return {float(double(product) * 0.1), 240};
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    const engine::Size size = engine().director().visibleSize();
    const engine::Vec2 o = engine().director().visibleOrigin();
    setMarginArt(marginArtFor(kBackground));
    addChild(engine::Sprite::create(engine(), kBackground), 0)
        ->setPosition(o.x + 0.5f * size.width, o.y + 0.5f * size.height);

    for (int i = 0; i < kLetterCount; ++i) {
        auto* letter = addChild(engine::Sprite::create(engine(), loadingarray[std::size_t(i)]), 2);
        letterSprites[std::size_t(i)] = letter;
        // Read before setPosition moves the sprite, because moveOffset needs the same position
        // startPosition gets.
        const engine::Vec2 made = letter->position();
        letter->setPosition(startPosition(i, size.width, made));
        letter->runAction(engine::EaseElasticOut::create(
            engine::MoveBy::create(kFlightSec, moveOffset(i, size.width, made)), kElasticPeriod));
        letter->setScale(0);
        letter->runAction(engine::ScaleTo::create(kFlightSec, 1));
    }
    scheduleOnce([this](float) { engine().audio().play(sounds::kSplashLand); }, kLandingSec);
    scheduleOnce([this](float dt) { GoToMainMenuScene(dt); }, kMenuAfterSec);
    return true;
}

void SplashScene::GoToMainMenuScene(float) {
    routes::replaceOnceArrived(*this, routes::mainMenuPictures(), routes::mainMenu, routes::kMenuFadeSec);
}

}  // namespace game
