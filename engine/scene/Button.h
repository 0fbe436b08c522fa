#pragma once

#include "engine/image/PictureRef.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image;

// A button widget: takes and swallows the touches that begin on it, hit-tested in its own
// world transform, and calls back when such a touch ends on it.
class Button : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    Button(Engine& engine, std::string_view normalImage);
    static std::unique_ptr<Button> create(Engine& engine, std::string_view normalImage) {
        return std::make_unique<Button>(engine, normalImage);
    }

    void addClickEventListener(Callback callback) { onClick_ = std::move(callback); }
    // Whether the design-pixel point `worldPoint` lies on the button, edges included.
    bool hitTest(Vec2 worldPoint) const;

    void draw(Canvas& canvas, const Transform& world, float opacity) const override;
    std::string_view typeName() const override { return "Button"; }
    void describe(DumpFields& out) const override;
    void releaseOwnPictures() override { picture_.release(); }

private:
    PictureRef picture_;
    Callback onClick_;
};

}  // namespace engine
