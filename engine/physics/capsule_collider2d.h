#pragma once
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

// A box with round ends: size is the full width and height; the ends are round along direction.
class CapsuleCollider2D : public Collider2D {
  ENG_BEHAVIOUR(CapsuleCollider2D)
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  static void Declare(FieldTable<Behaviour>& t) {
    Collider2D::Declare(t);
    t.Add("size", &CapsuleCollider2D::size);
    t.Add("direction", &CapsuleCollider2D::direction);
  }
  const char* Kind() const override { return "Capsule"; }
  // A rectangle and two circles (one circle when the capsule is no longer than wide).
  void Describe(Vec2 scale, std::vector<ShapeDesc>& out) const override;

 protected:
  void ShapeKey(std::vector<float>& key) const override {
    key.insert(key.end(), {size.x, size.y, static_cast<float>(direction)});
  }
};

}  // namespace eng
