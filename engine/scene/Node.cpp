/*
 * Keeps the scene tree and passes placement, opacity and running state down it. insertChild holds
 * children_ sorted by z-order, which visit relies on to draw back to front, while onEnter and
 * onExit switch running_ through the subtree. Actions, scheduled calls and listeners sit in the
 * engine's services under the node's pointer, so the destructor has to withdraw them.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/host/Engine.h"
#include "engine/scene/SceneDump.h"

#include <algorithm>

namespace engine {

Node::Node(Engine& engine) : engine_(&engine) {}

Node::~Node() {
    // Children go first, so that nothing below this node outlives its registrations.
    children_.clear();
    engine_->actions().removeAllFor(this);
    engine_->scheduler().unscheduleAll(this);
    engine_->events().removeListenersFor(this);
}

void Node::insertChild(std::unique_ptr<Node> child, int zOrder) {
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    // upper_bound lands after equal z-orders: adding z 0 to children at 0, 0, 5 puts the new one
    // at index 2, before the 5.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const std::unique_ptr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, std::move(child));
    // A child added to a running node enters at once; otherwise it enters together with its
    // parent.
    if (running_) raw->onEnter();
}

Transform Node::nodeToParentTransform() const {
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // The offset puts the scaled anchor on position_: a 100 x 40 node with anchor (0.5, 0.5),
    // scale 2 and position (300, 200) gets the offset (200, 160), its lower-left corner.
    return {scaleX_, 0, 0, scaleY_, position_.x - ax * scaleX_, position_.y - ay * scaleY_};
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Rect Node::boundingBox() const { return transformRect(nodeToParentTransform(), {{0, 0}, contentSize_}); }

void Node::runAction(std::unique_ptr<Action> action) { engine_->actions().add(std::move(action), this); }
void Node::stopAllActions() { engine_->actions().removeAllFor(this); }
std::size_t Node::numberOfRunningActions() const { return engine_->actions().countFor(this); }

void Node::scheduleUpdate() { engine_->scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { engine_->scheduler().unscheduleUpdate(this); }
void Node::update(float) {}
void Node::scheduleOnce(std::function<void(float)> callback, float delaySec) {
    engine_->scheduler().scheduleOnce(this, std::move(callback), delaySec);
}

void Node::onEnter() {
    running_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
    running_ = false;
}

void Node::draw(Canvas&, const Transform&, float) const {}

void Node::visit(Canvas& canvas, const Transform& parentWorld, float parentOpacity) const {
    if (!visible_) return;
    const Transform world = parentWorld * nodeToParentTransform();
    // Opacities multiply down the tree: 51 of 255 under a parent at 0.5 gives 0.1.
    const float opacity = parentOpacity * (opacity_ / 255.0f);
    auto child = children_.begin();
    // Children with a negative z-order draw behind this node; the same iterator then carries on
    // with the rest in front of it.
    for (; child != children_.end() && (*child)->zOrder_ < 0; ++child)
        (*child)->visit(canvas, world, opacity);
    draw(canvas, world, opacity);
    for (; child != children_.end(); ++child) (*child)->visit(canvas, world, opacity);
}

void Node::releasePictures() {
    releaseOwnPictures();
    for (const std::unique_ptr<Node>& child : children_) child->releasePictures();
}

void Node::describe(DumpFields& out) const {
    out.text("type", typeName());
    out.number("x", position_.x);
    out.number("y", position_.y);
    out.number("anchorX", anchor_.x);
    out.number("anchorY", anchor_.y);
    out.number("scaleX", scaleX_);
    out.number("scaleY", scaleY_);
    out.integer("z", zOrder_);
    out.number("width", contentSize_.width);
    out.number("height", contentSize_.height);
    if (!visible_) out.flag("visible", false);
}

}  // namespace engine
