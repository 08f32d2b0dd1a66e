#pragma once
// Placed beside a virtual camera: the id the camera manager knows it by and the confiner a camera
// trigger hands over when it swaps to this camera.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class CameraReference : public eng::Behaviour {
  ENG_BEHAVIOUR(CameraReference)
 public:
  int cameraID = 0;
  eng::Ref<eng::Collider2D> confiner;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
};

}  // namespace beehive
