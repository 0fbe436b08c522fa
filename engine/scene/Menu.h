#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace engine {

class MenuItemImage;
class Touch;

// Holds menu items and takes, and swallows, a touch that begins on one of them. It follows
// one touch at a time: the item it began on is drawn pressed while the touch is over it and
// fires only when the touch ends on it; other touches that begin meanwhile pass it by.
class Menu : public Node {
public:
    explicit Menu(Engine& engine);
    static std::unique_ptr<Menu> createWithItems(Engine& engine,
                                                 std::vector<std::unique_ptr<MenuItemImage>> items);

    std::string_view typeName() const override { return "Menu"; }

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    void release();

    MenuItemImage* pressed_ = nullptr;  // a child of this menu while a touch holds it
    int touchId_ = 0;                   // the touch that holds it, while pressed_ is set
};

}  // namespace engine
