#pragma once

#include "engine/Node.h"

#include <memory>
#include <vector>

namespace engine {

class MenuItemImage;
class Touch;

// Holds menu items and takes, and swallows, the touches that begin on one of them.
class Menu : public Node {
public:
    Menu();
    static std::unique_ptr<Menu> createWithItems(std::vector<std::unique_ptr<MenuItemImage>> items);

    std::string_view typeName() const override { return "Menu"; }

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;

    MenuItemImage* selected_ = nullptr;  // a child of this menu while a touch holds it
};

}  // namespace engine
