#pragma once

#include "engine/core/Geometry.h"

namespace engine::gles2 {

// The transform that puts an upright box (no rotation or flip) on whole design pixels the
// way the SDL renderer places it: its top-left corner and its size truncated, counted from
// the top. Pictures then land on the same pixels on both renderers, and text drawn at a
// half-pixel position stays sharp. Other transforms come back unchanged.
Transform snapToDesignPixels(const Transform& world, Size box, float designHeight);

}  // namespace engine::gles2
