#pragma once
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

// Any simple outline; concave or large outlines are split into triangles for the simulation.
class PolygonCollider2D : public Collider2D {
  ENG_BEHAVIOUR(PolygonCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  static void Declare(FieldTable<Behaviour>& t) {
    Collider2D::Declare(t);
    t.Add("points", &PolygonCollider2D::points);
  }
  const char* Kind() const override { return "Polygon"; }
  void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const override;

 protected:
  void ShapeKey(std::vector<float>& key) const override {
    for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
  }
};

}  // namespace eng
