#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace game {

// Holds a change of screen until what the next screen shows is here (ResourceCache::
// hasArrived): a child of the layer that asks, asked again on each step, so the wait ends
// with the layer. Being a tick, it keeps no host from rest: a host that fetches files wakes
// the game when they arrive, and the step it then takes starts the change.
class ArrivalWait final : public engine::Node {
public:
    ArrivalWait(engine::Engine& engine, std::function<bool()> arrived, std::function<void()> then);
    // A wait asked for again while it waits: the later ask replaces the earlier.
    void replace(std::function<bool()> arrived, std::function<void()> then);
    void update(float dt) override;

private:
    std::function<bool()> arrived_;
    std::function<void()> then_;
};

}  // namespace game
