#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <optional>

namespace engine {

// The world of a physics scene: only its gravity, as no screen puts bodies in it.
class PhysicsWorld {
public:
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 gravity() const { return gravity_; }

private:
    Vec2 gravity_{0, -98.0f};
};

// The root of a screen's node tree, covering the visible area from its lower-left corner.
class Scene : public Node {
public:
    explicit Scene(Engine& engine);
    static std::unique_ptr<Scene> create(Engine& engine);
    static std::unique_ptr<Scene> createWithPhysics(Engine& engine);

    // The physics world, or null for a plain scene.
    PhysicsWorld* physicsWorld() { return physics_ ? &*physics_ : nullptr; }

    // The screen class this scene shows: that of its first layer child, else "Scene".
    std::string_view screenName() const;
    // The margins' picture its first layer names (Layer::setMarginArt), or empty.
    std::string_view marginArt() const;

    std::string_view typeName() const override { return "Scene"; }

private:
    std::optional<PhysicsWorld> physics_;
};

}  // namespace engine
