/*
 * A box collider whose size joins the base class's declared fields and goes into the shape key.
 */
#pragma once
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
  ENG_BEHAVIOUR(BoxCollider2D)
 public:
  // Full width and height before scaling; Describe halves them around the offset.
  Vec2 size{1, 1};
  static void Declare(FieldTable<Behaviour>& t) {
    Collider2D::Declare(t);
    t.Add("size", &BoxCollider2D::size);
  }
  const char* Kind() const override { return "Box"; }
  void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const override;

 protected:
  void ShapeKey(std::vector<float>& key) const override { key.insert(key.end(), {size.x, size.y}); }
};

}  // namespace eng
