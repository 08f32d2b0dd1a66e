/*
 * A circle collider whose radius joins the base class's declared fields and is its one addition to
 * the shape key.
 */
#pragma once
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
  ENG_BEHAVIOUR(CircleCollider2D)
 public:
  // Before scaling; the default gives a circle one unit across at scale 1.
  float radius = 0.5f;
  static void Declare(FieldTable<Behaviour>& t) {
    Collider2D::Declare(t);
    t.Add("radius", &CircleCollider2D::radius);
  }
  const char* Kind() const override { return "Circle"; }
  // Scaled by the larger of the two scale factors.
  void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const override;

 protected:
  void ShapeKey(std::vector<float>& key) const override { key.push_back(radius); }
};

}  // namespace eng
