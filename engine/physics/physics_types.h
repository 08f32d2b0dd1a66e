#pragma once
// Value types shared by the 2D physics behaviours and queries.
#include <cstdint>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

enum class BodyType { Dynamic, Kinematic, Static };
// Bit combinations in value order: 1 = freeze x, 2 = freeze y, 4 = freeze rotation.
enum class RigidbodyConstraints2D {
  None,
  FreezePositionX,
  FreezePositionY,
  FreezePosition,
  FreezeRotation,
  FreezePositionXAndRotation,
  FreezePositionYAndRotation,
  FreezeAll
};
enum class ForceMode2D { Force, Impulse };
// Interpolate: between physics steps the transform (and so the drawn pose) shows the body part way
// from its previous physics pose to its last one, so motion is smooth at any frame rate.
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class CapsuleDirection2D { Vertical, Horizontal };

// Axis-aligned box in world units.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

// A collider's geometry in its object's space, already scaled by the object's scale.
struct ShapeDesc {
  enum class Kind { Circle, Polygon, Edge } kind = Kind::Polygon;
  Vec2 center;              // circles
  float radius = 0;         // circles
  std::vector<Vec2> points;  // polygons (any simple outline) and edge chains (open polyline)
};

// Layer masks hold one bit per layer; -1 means every layer.
inline bool LayerInMask(int layer, int mask) {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}

}  // namespace eng

ENG_ENUM_NAMES(eng::BodyType, "Dynamic", "Kinematic", "Static")
ENG_ENUM_NAMES(eng::RigidbodyConstraints2D, "None", "FreezePositionX", "FreezePositionY", "FreezePosition",
               "FreezeRotation", "FreezePositionXAndRotation", "FreezePositionYAndRotation", "FreezeAll")
ENG_ENUM_NAMES(eng::ForceMode2D, "Force", "Impulse")
ENG_ENUM_NAMES(eng::RigidbodyInterpolation2D, "None", "Interpolate")
ENG_ENUM_NAMES(eng::CapsuleDirection2D, "Vertical", "Horizontal")
