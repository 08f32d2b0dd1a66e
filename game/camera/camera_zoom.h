#pragma once
// Closer or wider views: a zoom trigger reports bodies arriving and leaving by id; the zoom controller
// with that id shows its zoomed-in or its zoomed-out camera object (also when a body tagged "ZoomIn" or
// "ZoomOut" enters the controller's own area).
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
