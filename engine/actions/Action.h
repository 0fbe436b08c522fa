#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps it with the frame time
// once its node is running; `start` is called before the first step.
class Action {
public:
    virtual ~Action() = default;
    Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void start(Node& target) { target_ = &target; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* target() const { return target_; }

private:
    Node* target_ = nullptr;  // valid while the action runs: the node removes its actions
};

// An action with a fixed duration, driven through update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(float durationSec) : duration_(durationSec) {}
    float duration() const { return duration_; }

    void start(Node& target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // Places the target at the fraction `t` of the action.
    virtual void update(float t) = 0;

private:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
