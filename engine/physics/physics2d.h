#pragma once
// Queries against the current world's 2D physics. Each query first applies pending transform writes.
// Layer masks hold one bit per layer (-1: all). Triggers are reported unless queriesHitTriggers is off.
#include <limits>
#include <vector>

#include "engine/core/ray.h"
#include "engine/physics/physics_types.h"

namespace eng {

class World;

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The first hit along the ray; a ray starting inside a collider hits it at distance 0.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int layerMask = -1);
  // Every hit, nearest first (equal distances: older collider first).
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              int layerMask = -1);
  // Every collider a 3D ray passes through, each at its object's z: nearest along the ray first,
  // equal distances in collider creation order. For the camera's ray through a screen point (the ray
  // through the finger: Camera::ScreenPointToRay).
  static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray2D& ray, float distance = kInfinity,
                                                         int layerMask = -1);

  // Overlap queries; the "All" forms list colliders in creation order.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = -1);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = -1);
  static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask = -1);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask = -1);
  static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = -1);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = -1);

  // Sweeps a capsule (full size, round ends along capsuleDirection, turned by angle degrees) from origin
  // along direction; the first hit. A capsule that starts overlapping a collider hits it at distance 0.
  static RaycastHit2D CapsuleCast(Vec2 origin, Vec2 size, CapsuleDirection2D capsuleDirection, float angle,
                                  Vec2 direction, float distance = kInfinity, int layerMask = -1);
};

}  // namespace eng
