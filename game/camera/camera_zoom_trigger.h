#pragma once
// A zoom area: reports bodies arriving and leaving by its id; the camera zoom controller with that id
// switches views.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class CameraZoomTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(CameraZoomTrigger)
 public:
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  // Any body counts: the area does not look at tags.
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
