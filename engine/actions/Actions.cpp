/*
 * Turns frame time into movement, scaling, easing and callbacks. step() adds up the time and
 * passes a fraction to update(), which each action implements; wrappers drive their inner actions
 * through update() directly, so only the outermost one keeps time. start() must come first, as it
 * records the target and the values to begin from.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void FiniteTimeAction::start(Node& target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // Frame times are 32-bit floats, so sixty frames of 1/60 s may fall a hair short of 1 s.
    constexpr double kSlack = 1e-6;
    // A zero duration finishes on its first step, which also avoids dividing by it.
    const bool finished = duration_ <= 0 || elapsed_ >= duration_ - kSlack;
    update(finished ? 1.0f : float(elapsed_ / duration_));
    done_ = finished;
}

void MoveBy::start(Node& target) {
    FiniteTimeAction::start(target);
    startPosition_ = previousPosition_ = target.position();
}

void MoveBy::update(float t) {
    Node& node = *target();
    // Whatever else moved the node since the last update moves this action's start with it.
    startPosition_ += node.position() - previousPosition_;
    // With offset 10 from 0, t = 0.5 gives 5; if another move then pushes the node to 8, the start
    // becomes 3 and t = 1 ends at 13.
    const Vec2 next = startPosition_ + offset_ * t;
    node.setPosition(next);
    previousPosition_ = next;
}

void ScaleTo::start(Node& target) {
    FiniteTimeAction::start(target);
    startX_ = target.scaleX();
    startY_ = target.scaleY();
}

void ScaleTo::update(float t) {
    target()->setScaleX(startX_ + (endScale_ - startX_) * t);
    target()->setScaleY(startY_ + (endScale_ - startY_) * t);
}

EaseElasticOut::EaseElasticOut(std::unique_ptr<FiniteTimeAction> inner, float period)
    : FiniteTimeAction(inner->duration()),
      inner_(std::move(inner)),
      period_(period) {}

float EaseElasticOut::ease(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The quarter-period shift makes the curve begin at 0. With period 0.3, t = 0.15 gives 2^-1.5
    // * 1 + 1, about 1.35, the first overshoot.
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi_v<float> / period) + 1;
}

void EaseElasticOut::start(Node& target) {
    FiniteTimeAction::start(target);
    inner_->start(target);
}

void EaseElasticOut::update(float t) { inner_->update(ease(t, period_)); }

namespace {
float totalDuration(const std::vector<std::unique_ptr<FiniteTimeAction>>& steps) {
    float sum = 0;
    for (const auto& s : steps) sum += s->duration();
    return sum;
}
}  // namespace

// The base is initialised first, so the durations are summed before the steps are moved away.
Sequence::Sequence(std::vector<std::unique_ptr<FiniteTimeAction>> steps)
    : FiniteTimeAction(totalDuration(steps)),
      steps_(std::move(steps)),
      started_(steps_.size()),
      finished_(steps_.size()) {}

void Sequence::start(Node& target) {
    FiniteTimeAction::start(target);
    std::fill(started_.begin(), started_.end(), false);
    std::fill(finished_.begin(), finished_.end(), false);
}

void Sequence::update(float t) {
    const float now = t * duration();
    float stepStart = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        FiniteTimeAction& s = *steps_[i];
        const float stepEnd = stepStart + s.duration();
        if (finished_[i]) {
            stepStart = stepEnd;
            continue;
        }
        // Started only when its turn comes, so that a step reads the position or scale its
        // predecessors left.
        if (!started_[i]) {
            s.start(*target());
            started_[i] = true;
        }
        // One update may cross several steps: with durations 1, 0 and 2, t = 0.5 is 1.5 s, so the
        // first two finish and the third gets 0.25. At t = 1 all finish, whatever the rounding of
        // the sums.
        const bool reached = t >= 1 || now >= stepEnd;
        if (!reached) {
            s.update((now - stepStart) / s.duration());
            return;
        }
        s.update(1);
        finished_[i] = true;
        stepStart = stepEnd;
    }
}

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so an update from within the function cannot call it again.
    called_ = true;
    if (fn_) fn_();
}

}  // namespace engine
