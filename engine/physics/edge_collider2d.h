/*
 * Holds the chain's points and hands them to the field table and the shape key.
 */
#pragma once
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

// An open chain of two-sided line segments (ground lines, walls).
class EdgeCollider2D : public Collider2D {
  ENG_BEHAVIOUR(EdgeCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  static void Declare(FieldTable<Behaviour>& t) {
    Collider2D::Declare(t);
    t.Add("points", &EdgeCollider2D::points);
  }
  const char* Kind() const override { return "Edge"; }
  void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const override;

 protected:
  void ShapeKey(std::vector<float>& key) const override {
    // Two points add four values, which with the six base ones just fill BuiltShapeKey's in-place
    // slots; a third point moves the key to its vector.
    for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
  }
};

}  // namespace eng
