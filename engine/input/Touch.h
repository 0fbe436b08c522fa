#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger's contact, in design pixels of the screen.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }

private:
    int id_;
    Vec2 location_;
};

}  // namespace engine
