/*
 * Shows one of two camera objects and hides the other. Requests arrive either as zoom events,
 * which must carry this controller's id, or from tagged bodies entering its own area, where the id
 * plays no part; both end in ZoomIn or ZoomOut.
 */
#include "game/camera/camera_zoom_controller.h"

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/game_events.h"

namespace beehive {

ENG_REGISTER(CameraZoomController)

void CameraZoomController::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("zoomInCam", &CameraZoomController::zoomInCam);
  t.Add("zoomOutCam", &CameraZoomController::zoomOutCam);
  t.Add("id", &CameraZoomController::id);
}

void CameraZoomController::Start() {
  if (GameEvents* hub = GameEvents::current()) {
    // Subscribed for the behaviour's whole life, since Start does not run again after a disable
    // and enable.
    hub->onZoomTriggerEnter.Subscribe(this, &CameraZoomController::OnZoomIn, eng::Until::Destroyed);
    hub->onZoomTriggerExit.Subscribe(this, &CameraZoomController::OnZoomOut, eng::Until::Destroyed);
  }
}

void CameraZoomController::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  if (other->object().CompareTag("ZoomOut")) {
    ZoomOut();
  } else if (other->object().CompareTag("ZoomIn")) {
    ZoomIn();
  }
}

void CameraZoomController::OnZoomIn(int triggerId) {
  if (triggerId == id) ZoomIn();
}

void CameraZoomController::OnZoomOut(int triggerId) {
  if (triggerId == id) ZoomOut();
}

void CameraZoomController::ZoomIn() {
  // Either camera may be unassigned; the other is still switched.
  if (zoomInCam) zoomInCam->SetActive(true);
  if (zoomOutCam) zoomOutCam->SetActive(false);
}

void CameraZoomController::ZoomOut() {
  if (zoomInCam) zoomInCam->SetActive(false);
  if (zoomOutCam) zoomOutCam->SetActive(true);
}

}  // namespace beehive
