#pragma once
// Keeps a virtual camera's view rectangle inside the bounds of a collider.
#include "engine/camera/camera_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"

namespace eng {

class CameraConfiner2D : public Behaviour {
  ENG_BEHAVIOUR(CameraConfiner2D)
 public:
  Ref<Collider2D> boundingShape;

  static void Declare(FieldTable<Behaviour>& t) { t.Add("boundingShape", &CameraConfiner2D::boundingShape); }

  // The state moved so that a view of the given aspect stays inside the shape's bounds; a view larger
  // than the bounds is centred on them. Unchanged without a shape.
  CameraState Confine(const CameraState& s, float aspect) const;
  static CameraState ConfineTo(const CameraState& s, float aspect, const Bounds2D& bounds);
};

}  // namespace eng
