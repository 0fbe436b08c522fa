/*
 * Follows a touch across the menu's items, highlighting the one under it and activating it on
 * release. The listener's callbacks share selected_, which is null whenever no item is
 * highlighted.
 */
#include "engine/Menu.h"

#include "engine/Engine.h"
#include "engine/MenuItemImage.h"

namespace engine {

Menu::Menu() {
    setAnchorPoint({0, 0});
    auto listener = std::make_unique<TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const Touch& touch, Event*) {
        selected_ = itemAt(touch.location());
        if (!selected_) return false;
        selected_->selected();
        return true;
    };
    listener->onTouchMoved = [this](const Touch& touch, Event*) {
        MenuItemImage* under = itemAt(touch.location());
        // Nothing changes while the touch stays on one item. Sliding from item A into a gap
        // unselects A, and sliding on to item B selects B, so the touch may end on a different
        // item than it began on.
        if (under == selected_) return;
        if (selected_) selected_->unselected();
        selected_ = under;
        if (selected_) selected_->selected();
    };
    listener->onTouchEnded = [this](const Touch& touch, Event*) {
        // The menu's state is settled before activate(), and no member is used after it, so the
        // callback is free to change the menu.
        MenuItemImage* item = selected_;
        selected_ = nullptr;
        if (!item) return;
        item->unselected();
        if (itemAt(touch.location()) == item) item->activate();
    };
    listener->onTouchCancelled = [this](const Touch&, Event*) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
    };
    engine().events().addListener(std::move(listener), this);
}

std::unique_ptr<Menu> Menu::createWithItems(std::vector<std::unique_ptr<MenuItemImage>> items) {
    auto menu = std::make_unique<Menu>();
    menu->setContentSize(Engine::current().director().visibleSize());
    for (auto& item : items) menu->addChild(std::move(item));
    return menu;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // The item drawn last is in front.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
