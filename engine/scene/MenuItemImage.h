#pragma once

#include "engine/image/PictureRef.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Image;

// A button of a menu: shows its pressed picture while selected (its normal one when it has
// none) and calls back when a touch that began on it ends on it.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    MenuItemImage(Engine& engine, std::string_view normalImage, std::string_view pressedImage,
                  Callback callback);
    static std::unique_ptr<MenuItemImage> create(Engine& engine, std::string_view normalImage,
                                                 std::string_view pressedImage, Callback callback) {
        return std::make_unique<MenuItemImage>(engine, normalImage, pressedImage, std::move(callback));
    }

    void selected() { selected_ = true; }
    void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    void activate();
    // Shows `normalImage` from now on (a switch showing its state); the size follows it.
    void setNormalImage(std::string_view normalImage);

    // The picture drawn now.
    const std::string& shownImagePath() const;

    void draw(Canvas& canvas, const Transform& world, float opacity) const override;
    std::string_view typeName() const override { return "MenuItem"; }
    void describe(DumpFields& out) const override;
    void releaseOwnPictures() override;

private:
    PictureRef normal_;
    std::optional<PictureRef> pressed_;  // none when no pressed picture is named
    Callback callback_;
    bool selected_ = false;
};

}  // namespace engine
