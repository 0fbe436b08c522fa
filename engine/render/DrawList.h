#pragma once

#include "engine/render/Canvas.h"

#include <memory>
#include <vector>

namespace engine {

// A canvas that only remembers what it is asked to draw, so a frame's drawing can be compared
// with another frame's and replayed onto a real canvas. A picture whose box falls wholly
// outside the target changes no pixel and is left out.
class DrawList final : public Canvas {
public:
    explicit DrawList(Size designSize) : designSize_(designSize) {}

    // Starts a new frame: what was recorded before is forgotten.
    void beginFrame() override { calls_.clear(); }
    void setFit(const ScreenFit& fit) override { leavesMargins_ = !fit.coversScreen(); }
    bool leavesMargins() const override { return leavesMargins_; }
    void clear(Color3 color) override;
    void drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) override;
    void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box, Color3 tint,
                   float opacity) override;
    void fadeToBlack(float alpha) override;
    Size designSize() const override { return designSize_; }

    // Draws what was recorded onto `canvas`, in order, as one frame.
    void replay(Canvas& canvas) const;
    // Lets go of the pictures recorded, keeping what compares them: the list still tells
    // whether another frame is the same drawing, but replays without its pictures.
    void forgetPictures();
    // The number of calls recorded, off-screen pictures not counted.
    std::size_t size() const { return calls_.size(); }
    // The same drawing: the same pictures, boxes, transforms, tints, opacities and fades, in
    // the same order. Pictures compare by identity, never by address, which a freed
    // picture's successor may reuse.
    bool operator==(const DrawList& other) const { return calls_ == other.calls_; }

private:
    struct Call {
        enum class Kind { Clear, Image, Fade, Margins };
        Kind kind = Kind::Clear;
        std::shared_ptr<const Image> image;  // kept for the replay
        unsigned imageVersion = 0;
        Transform world;
        Size box;
        Color3 color;
        float amount = 0;  // opacity of a picture, alpha of a fade

        bool operator==(const Call& other) const;
    };
    bool isOffTarget(const Transform& world, Size box) const;

    Size designSize_;
    std::vector<Call> calls_;
    bool leavesMargins_ = false;
};

}  // namespace engine
