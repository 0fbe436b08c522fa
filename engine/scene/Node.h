#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Canvas;
class DumpFields;
class Engine;

// A node of the scene tree. A node owns its children; it is placed by its anchor point
// (the centre by default) in its parent's coordinates, whose origin is the parent's
// lower-left corner. A node belongs to the engine it is made with, whose services it uses
// until it is freed; its children belong to the same engine.
class Node {
public:
    explicit Node(Engine& engine);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Takes ownership of `child`; equal z-orders draw in the order they were added.
    // Returns the child as a typed observer, valid while this node owns it.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        insertChild(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }

    // Children in draw order (z-order, then order of adding).
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }
    int localZOrder() const { return zOrder_; }

    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The point of the content box, as fractions of its size, that `position` names.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // The content box in the parent's coordinates; all four edges belong to it.
    Rect boundingBox() const;
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // Runs `action` on this node; it starts counting time once the node is running.
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    std::size_t numberOfRunningActions() const;

    // Calls update() once per frame with the frame time while the node is running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` once, `delaySec` of running time from now.
    void scheduleOnce(std::function<void(float)> callback, float delaySec);

    // True between onEnter and onExit: the node is part of a scene on the stage.
    bool isRunning() const { return running_; }
    // Enter runs parent first; exit runs children first.
    virtual void onEnter();
    virtual void onExit();

    Engine& engine() const { return *engine_; }

    // Draws this node alone; `world` maps its content box to design pixels.
    virtual void draw(Canvas& canvas, const Transform& world, float opacity) const;
    // Draws this node and its children in draw order.
    void visit(Canvas& canvas, const Transform& parentWorld, float parentOpacity) const;

    // The dump's `type` and the fields this kind of node adds to it.
    virtual std::string_view typeName() const { return "Node"; }
    virtual void describe(DumpFields& out) const;

    // Lets go of the pictures this node and its descendants draw, so their uploads go once
    // nothing else holds them; a later draw takes them again. For a scene not drawn again.
    void releasePictures();
    // This node's own part of releasePictures().
    virtual void releaseOwnPictures() {}

private:
    void insertChild(std::unique_ptr<Node> child, int zOrder);

    Engine* engine_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int zOrder_ = 0;
    Vec2 position_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    Color3 color_ = kWhite;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
};

}  // namespace engine
