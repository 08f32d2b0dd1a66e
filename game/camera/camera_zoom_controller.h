#pragma once
// Closer or wider views: when the camera zoom trigger with this controller's id reports a body arriving
// or leaving, the controller shows its zoomed-in or its zoomed-out camera object (also when a body
// tagged "ZoomIn" or "ZoomOut" enters the controller's own area).
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class CameraZoomController : public eng::Behaviour {
  ENG_BEHAVIOUR(CameraZoomController)
 public:
  eng::Ref<eng::Object> zoomInCam;
  eng::Ref<eng::Object> zoomOutCam;
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  void OnZoomIn(int id);
  void OnZoomOut(int id);

 private:
  void ZoomIn();
  void ZoomOut();
};

}  // namespace beehive
