/*
 * Records a frame's drawing as a list of calls that can be compared with another list or replayed
 * onto another canvas. A recorded picture is kept both as a shared pointer, for the replay, and as
 * its version number, for the comparison, so forgetPictures() can drop the first and leave the
 * list comparable.
 */
#include "engine/render/DrawList.h"

#include "engine/image/Image.h"

namespace engine {

// `image` takes no part, so a list whose pictures were let go can still equal a fresh recording of
// the same frame.
bool DrawList::Call::operator==(const Call& o) const {
    const Transform& w = world;
    const Transform& v = o.world;
    return kind == o.kind && imageVersion == o.imageVersion && w.a == v.a && w.b == v.b && w.c == v.c &&
           w.d == v.d && w.tx == v.tx && w.ty == v.ty && box == o.box && color == o.color &&
           amount == o.amount;
}

void DrawList::clear(Color3 color) {
    Call call;
    call.color = color;
    calls_.push_back(std::move(call));
}

void DrawList::drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) {
    Call call;
    call.kind = Call::Kind::Margins;
    call.image = surround;
    // Zero marks margins recorded without a picture; replay() tells them by it from margins whose
    // picture was forgotten.
    call.imageVersion = surround ? surround->version() : 0;
    call.color = beyond;
    calls_.push_back(std::move(call));
}

void DrawList::drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box,
                         Color3 tint, float opacity) {
    if (!image || isOffTarget(world, box)) return;
    calls_.push_back({Call::Kind::Image, image, image->version(), world, box, tint, opacity});
}

void DrawList::fadeToBlack(float alpha) {
    Call call;
    call.kind = Call::Kind::Fade;
    call.amount = alpha;
    calls_.push_back(std::move(call));
}

// A box that only touches an edge counts as outside: on a design 480 wide, one whose left side is
// at x = 480 is dropped, while one at 479 passes that test.
bool DrawList::isOffTarget(const Transform& world, Size box) const {
    const Rect onTarget = transformRect(world, {{0, 0}, box});
    return onTarget.maxX() <= 0 || onTarget.maxY() <= 0 || onTarget.minX() >= designSize_.width ||
           onTarget.minY() >= designSize_.height;
}

void DrawList::forgetPictures() {
    for (Call& call : calls_) call.image.reset();
}

void DrawList::replay(Canvas& canvas) const {
    canvas.beginFrame();
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Call::Kind::Clear:
                canvas.clear(call.color);
                break;
            case Call::Kind::Image:
                if (call.image) canvas.drawImage(call.image, call.world, call.box, call.color, call.amount);
                break;
            case Call::Kind::Fade:
                canvas.fadeToBlack(call.amount);
                break;
            case Call::Kind::Margins:
                // Margins recorded with no picture draw their colour; forgotten ones, nothing.
                if (call.image || call.imageVersion == 0) canvas.drawMargins(call.image, call.color);
                break;
        }
    }
    canvas.endFrame();
}

}  // namespace engine
