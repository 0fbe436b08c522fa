/*
 * Builds the menu screen from a background and four image buttons, and answers their clicks and
 * the keys. Play changes the screen through the routes, while the other pages and closing are
 * requests to the host through callHostMethod. The speaker button's picture is derived from
 * SoundSwitch, so every toggle made here is followed by setting that picture again.
 */
#include "game/screens/MainMenuScene.h"

#include "engine/host/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/SceneFactory.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/HostBridge.h"
#include "game/screens/MarginArt.h"
#include "game/screens/Routes.h"
#include "game/screens/SoundSwitch.h"
#include "game/screens/Sounds.h"

#include <vector>

namespace game {

MainMenuScene::~MainMenuScene() = default;

std::unique_ptr<engine::Scene> MainMenuScene::createScene(engine::Engine& engine) {
    return engine::createSceneWithLayer<MainMenuScene>(engine);
}

bool MainMenuScene::init() {
    if (!Layer::init()) return false;
    const engine::Size size = engine().director().visibleSize();
    const engine::Vec2 o = engine().director().visibleOrigin();
    // Buttons are placed by fractions of the visible area, offset by its origin. In an area of 800
    // by 480 with its origin at 0, play stands at x = 360, y = 192.
    const float w = size.width, h = size.height;

    listenForKeys();

    setMarginArt(marginArtFor(kBackground));
    addChild(engine::Sprite::create(engine(), kBackground), 0)->setPosition(o.x + 0.5f * w, o.y + 0.5f * h);

    auto play = engine::MenuItemImage::create(engine(), "Image/play1.png", "Image/play2.png",
                                              [this](engine::Node* sender) { GoToLevelScene(sender); });
    play->setPosition(o.x + 0.45f * w, o.y + 0.40f * h);
    play->setScale(1.2f);
    auto more = engine::MenuItemImage::create(engine(), "Image/more.png", "Image/more.png",
                                              [this](engine::Node* sender) { GoToMorePage(sender); });
    more->setPosition(o.x + 0.85f * w, o.y + 0.23f * h);
    more->setScale(1);
    auto privacy = engine::MenuItemImage::create(engine(), "Image/ppBtn.png", "",
                                                 [this](engine::Node* sender) { GoToPrivacy(sender); });
    privacy->setPosition(o.x + 0.85f * w, o.y + 0.10f * h);
    privacy->setScale(1);

    // The speaker sits in the top right corner, clear of the other buttons.
    auto speaker = engine::MenuItemImage::create(engine(), speakerImage(), "",
                                                 [this](engine::Node* sender) { ToggleSound(sender); });
    speaker->setPosition(o.x + 0.95f * w, o.y + 0.91f * h);
    speaker->setScale(1);
    // The plain pointer is taken before the item is moved into the list below, as the local owner
    // is null after that. The key handler uses it to change the picture.
    this->speaker = speaker.get();

    std::vector<std::unique_ptr<engine::MenuItemImage>> items;
    items.push_back(std::move(play));
    items.push_back(std::move(more));
    items.push_back(std::move(privacy));
    items.push_back(std::move(speaker));
    auto menu = engine::Menu::createWithItems(engine(), std::move(items));
    // With the menu at 0, 0 the item positions worked out above need no further offset.
    menu->setPosition(0, 0);
    addChild(std::move(menu), 0);
    engine().audio().playMusic(sounds::kMusic);
    return true;
}

std::vector<std::string> MainMenuScene::pictures() {
    // Has to be kept in step with init and speakerImage: a picture missing from this list would
    // not be waited for by a caller that uses it to decide when the menu can be shown.
    return {kBackground,       "Image/play1.png",   "Image/play2.png",   "Image/more.png",
            "Image/ppBtn.png", "Image/soundOn.png", "Image/soundOff.png"};
}

const char* MainMenuScene::speakerImage() {
    return SoundSwitch::isOn(engine()) ? "Image/soundOn.png" : "Image/soundOff.png";
}

void MainMenuScene::ToggleSound(engine::Node* sender) {
    SoundSwitch::toggle(engine());
    // The cast is unchecked, so the sender must be a MenuItemImage, as the speaker item that init
    // connects is.
    static_cast<engine::MenuItemImage*>(sender)->setNormalImage(speakerImage());
    engine().audio().play(sounds::kButton);
}

void MainMenuScene::GoToLevelScene(engine::Node*) {
    engine().audio().play(sounds::kButton);
    // Waits for every file, not just the level select's own, because the levels opened from there
    // do no waiting of their own.
    routes::replaceOnceAllArrived(*this, routes::levelSelect, routes::kFadeSec);
}

void MainMenuScene::GoToMorePage(engine::Node*) {
    engine().audio().play(sounds::kButton);
    callHostMethod(engine().java(), kGameInfo, "moreGames");
}

void MainMenuScene::GoToPrivacy(engine::Node*) {
    engine().audio().play(sounds::kButton);
    callHostMethod(engine().java(), kGameInfo, "privacyPolicy");
}

void MainMenuScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (SoundSwitch::isToggleKey(code)) {
        SoundSwitch::toggle(engine());
        // The pointer is null until init has made the speaker item.
        if (speaker) speaker->setNormalImage(speakerImage());
    }
    if (code != engine::KeyCode::Back) return;
    // The second request is made only when the first call reports success.
    if (!callHostMethod(engine().java(), kAppActivity, "closeApp")) return;
    callHostMethod(engine().java(), kAppActivity, "showIntestial");
}

}  // namespace game
