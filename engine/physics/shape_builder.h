#pragma once
// Internal: turns collider geometry into Box2D shapes in a body's frame.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_types.h"

namespace eng {

struct BuiltShapes {
  std::vector<std::unique_ptr<b2Shape>> shapes;
  std::string problem;  // why some geometry was left out, empty when all is well
};

// shapes are in the collider object's space (scaled); frame places that space in the body.
BuiltShapes BuildShapes(const std::vector<ShapeDesc>& shapes, const b2Transform& frame);

// Splits a simple polygon into triangles (any winding); false when the outline is not simple.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& triangles);

}  // namespace eng
