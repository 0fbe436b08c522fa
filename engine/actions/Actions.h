#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Moves its node by `offset` over its duration. Additive: each update adds its own share
// on top of wherever the node stands, so moves running at once on one node add up.
class MoveBy : public FiniteTimeAction {
public:
    MoveBy(float durationSec, Vec2 offset) : FiniteTimeAction(durationSec), offset_(offset) {}
    static std::unique_ptr<MoveBy> create(float durationSec, Vec2 offset) {
        return std::make_unique<MoveBy>(durationSec, offset);
    }
    void start(Node& target) override;
    void update(float t) override;

private:
    Vec2 offset_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Scales its node linearly from its scale at the start to `scale`.
class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(float durationSec, float scale) : FiniteTimeAction(durationSec), endScale_(scale) {}
    static std::unique_ptr<ScaleTo> create(float durationSec, float scale) {
        return std::make_unique<ScaleTo>(durationSec, scale);
    }
    void start(Node& target) override;
    void update(float t) override;

private:
    float endScale_;
    float startX_ = 1;
    float startY_ = 1;
};

// Runs `inner` with time eased by 2^(-10t) * sin((t - p/4) * 2pi / p) + 1 (p = period):
// it overshoots the end and swings back before it settles.
class EaseElasticOut : public FiniteTimeAction {
public:
    EaseElasticOut(std::unique_ptr<FiniteTimeAction> inner, float period);
    static std::unique_ptr<EaseElasticOut> create(std::unique_ptr<FiniteTimeAction> inner,
                                                  float period = 0.3f) {
        return std::make_unique<EaseElasticOut>(std::move(inner), period);
    }
    static float ease(float t, float period);
    void start(Node& target) override;
    void update(float t) override;

private:
    std::unique_ptr<FiniteTimeAction> inner_;
    float period_;
};

// Runs its steps one after the other.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> steps);
    template <class... A>
    static std::unique_ptr<Sequence> create(std::unique_ptr<A>... steps) {
        std::vector<std::unique_ptr<FiniteTimeAction>> list;
        (list.push_back(std::move(steps)), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    void start(Node& target) override;
    void update(float t) override;

private:
    std::vector<std::unique_ptr<FiniteTimeAction>> steps_;
    std::vector<bool> started_;
    std::vector<bool> finished_;
};

// Calls a function once, taking no time.
class CallFunc : public FiniteTimeAction {
public:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_unique<CallFunc>(std::move(fn));
    }
    void update(float t) override;

private:
    std::function<void()> fn_;
    bool called_ = false;
};

}  // namespace engine
