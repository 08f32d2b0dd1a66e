#pragma once
// Hands the physics world's shapes, joints and contacts to a drawer, in world units, for debug views.
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class World;

struct PhysicsDebugSink {
  std::function<void(Vec2 a, Vec2 b, Color c)> line;
  std::function<void(Vec2 center, float radius, Color c)> circle;
  std::function<void(const std::vector<Vec2>& outline, Color c)> polygon;  // closed outline
  std::function<void(Vec2 p, Color c)> point;
};

struct PhysicsDebugOptions {
  bool shapes = true;
  bool joints = true;
  bool contacts = true;
};

// Unset sink members are skipped. Does nothing when the world has no physics.
void DrawPhysicsDebug(World& world, const PhysicsDebugSink& sink, PhysicsDebugOptions options = {});

}  // namespace eng
