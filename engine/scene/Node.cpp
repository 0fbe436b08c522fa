#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/host/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

Node::Node() : engine_(&Engine::current()) {}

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
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const std::unique_ptr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, std::move(child));
    if (running_) raw->onEnter();
}

Transform Node::nodeToParentTransform() const {
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    return {scaleX_, 0, 0, scaleY_, position_.x - ax * scaleX_, position_.y - ay * scaleY_};
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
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
    const float opacity = parentOpacity * (opacity_ / 255.0f);
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->zOrder_ < 0; ++child)
        (*child)->visit(canvas, world, opacity);
    draw(canvas, world, opacity);
    for (; child != children_.end(); ++child) (*child)->visit(canvas, world, opacity);
}

namespace {

bool readsBackAs(const char* text, float value) { return std::strtof(text, nullptr) == value; }

// At a power of two the gap to the float below is half the gap above, so the nearest decimal
// of some length may miss while the next one up, on the wider side, still reads back.
bool tryNextDecimalUp(char* text, std::size_t size, float value) {
    int mantissa = 0;
    if (std::frexp(std::fabs(value), &mantissa) != 0.5f) return false;
    unsigned long long digits = 0;
    int count = 0;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits = digits * 10 + unsigned(*c - '0'), ++count;
    }
    const int exponent = std::atoi(c + 1) - (count - 1);
    char candidate[32];
    std::snprintf(candidate, sizeof candidate, "%s%llue%d", value < 0 ? "-" : "", digits + 1, exponent);
    if (!readsBackAs(candidate, value)) return false;
    std::snprintf(text, size, "%s", candidate);
    return true;
}

}  // namespace

double dumpNumber(float value) {
    // Built on printf and strtof, since not every standard library we build with (emscripten's)
    // has floating-point to_chars; reads back what to_chars's shortest form would: the fewest
    // significant digits that read back as the same float, except that an integer written
    // shorter in fixed notation than in scientific is exact, as to_chars writes it.
    char text[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        if (readsBackAs(text, value) || tryNextDecimalUp(text, sizeof text, value)) break;
    }
    if (digits == 9) std::snprintf(text, sizeof text, "%.8e", double(value));
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) >= 1) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17e", std::strtod(text, nullptr));
        const int exponent = std::atoi(std::strchr(exact, 'e') + 1);
        const int scientificLength =
            digits + (digits > 1 ? 1 : 0) + 4;  // d.ddde+XX: a float's exponent has two digits
        if (exponent + 1 <= scientificLength) return double(value);
    }
    return std::strtod(text, nullptr);
}

void Node::describe(nlohmann::json& out) const {
    out["type"] = typeName();
    out["x"] = dumpNumber(position_.x);
    out["y"] = dumpNumber(position_.y);
    out["anchorX"] = dumpNumber(anchor_.x);
    out["anchorY"] = dumpNumber(anchor_.y);
    out["scaleX"] = dumpNumber(scaleX_);
    out["scaleY"] = dumpNumber(scaleY_);
    out["z"] = zOrder_;
    out["width"] = dumpNumber(contentSize_.width);
    out["height"] = dumpNumber(contentSize_.height);
    if (!visible_) out["visible"] = false;
}

nlohmann::json dumpNode(const Node& node) {
    nlohmann::json out = nlohmann::json::object();
    node.describe(out);
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.children()) children.push_back(dumpNode(*child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
