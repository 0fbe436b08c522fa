/*
 * Turns touches into presses of menu items. One touch listener, registered under the menu, finds
 * the item beneath a new touch and keeps it in pressed_ with the touch's id. Moves of that touch
 * switch the item's selected state, and its end or cancel clears the hold, an end over the same
 * item also activating it.
 */
#include "engine/scene/Menu.h"

#include "engine/host/Engine.h"
#include "engine/scene/MenuItemImage.h"

namespace engine {

Menu::Menu(Engine& engine) : Node(engine) {
    setAnchorPoint({0, 0});
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const Touch& touch, Event*) {
        if (pressed_) return false;
        pressed_ = itemAt(touch.location());
        if (!pressed_) return false;
        touchId_ = touch.id();
        pressed_->selected();
        return true;
    };
    listener->onTouchMoved = [this](const Touch& touch, Event*) {
        if (!pressed_ || touch.id() != touchId_) return;
        if (itemAt(touch.location()) == pressed_) pressed_->selected();
        else pressed_->unselected();
    };
    listener->onTouchEnded = [this](const Touch& touch, Event*) {
        if (!pressed_ || touch.id() != touchId_) return;
        MenuItemImage* item = pressed_;
        const bool endsOnIt = itemAt(touch.location()) == item;
        // release() clears pressed_ first, so the callback finds the menu idle; nothing here
        // touches the menu or the item after activate().
        release();
        if (endsOnIt) item->activate();
    };
    listener->onTouchCancelled = [this](const Touch& touch, Event*) {
        if (pressed_ && touch.id() == touchId_) release();
    };
    engine.events().addListener(std::move(listener), this);
}

std::unique_ptr<Menu> Menu::createWithItems(Engine& engine,
                                            std::vector<std::unique_ptr<MenuItemImage>> items) {
    auto menu = std::make_unique<Menu>(engine);
    menu->setContentSize(engine.director().visibleSize());
    for (auto& item : items) menu->addChild(std::move(item));
    return menu;
}

void Menu::release() {
    // Needs pressed_ to be set; each caller checks that before calling.
    pressed_->unselected();
    pressed_ = nullptr;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    // An item's boundingBox() is in the menu's coordinates, so the point is converted once and
    // tested against the items there.
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The item drawn last is in front.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
