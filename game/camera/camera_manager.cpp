/*
 * Tracks which of the listed virtual cameras is active and changes it on request. Awake picks up a
 * camera that is already running, and SwapCameras hands over to another through Activate, which
 * refreshes the camera, framing and confiner references together. Pans are sequences that write
 * the framing offset frame by frame through those shared references, so a swap during a pan
 * redirects the rest of it to the new camera.
 */
#include "game/camera/camera_manager.h"

#include <algorithm>

#include "engine/camera/camera_confiner.h"
#include "engine/camera/camera_framing.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace beehive {

ENG_REGISTER(CameraManager)

void CameraData::Declare(eng::FieldTable<CameraData>& t) {
  t.Add("cameraID", &CameraData::cameraID);
  t.Add("virtualCamera", &CameraData::virtualCamera);
  t.Add("confiner", &CameraData::confiner);
}

void CameraManager::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("cameras", &CameraManager::cameras);
  t.Add("startingTrackedObjectOffset", &CameraManager::startingTrackedObjectOffset);
}

void CameraManager::Awake() {
  Singleton::Awake();
  // An instance that did not become the registered one stops here and leaves its active camera
  // unset.
  if (!IsRegisteredInstance()) return;
  for (CameraData& d : cameras) {
    eng::VirtualCamera* cam = d.virtualCamera.get();
    if (cam && cam->enabled() && cam->object().activeInHierarchy()) {
      // No early exit: if several listed cameras are running, the last one in the list becomes the
      // active one.
      activeCamera = cam;
      activeCameraFraming = cam->framing();
      activeCameraConfiner = cam->confiner();
    }
  }
  // Overrides the declared offset with the live camera's; without a framing the declared value
  // stays.
  if (activeCameraFraming)
    startingTrackedObjectOffset = {activeCameraFraming->trackedObjectOffset.x, activeCameraFraming->trackedObjectOffset.y};
}

std::string CameraManager::StateName() const { return activeCamera ? activeCamera->object().name : ""; }

void CameraManager::SwapCameras(int cameraLeftID, eng::Collider2D* confinerLeft, int cameraRightID,
                                eng::Collider2D* confinerRight, float triggerExitDirection) {
  CameraData* left = nullptr;
  CameraData* right = nullptr;
  for (CameraData& d : cameras) {
    eng::log::Trace("Camera data " + std::to_string(d.cameraID));
    if (!left && d.cameraID == cameraLeftID) {
      left = &d;
      // Stored before it is known whether a swap follows, so the entry keeps the confiner of the
      // latest request. With duplicate ids the first entry wins.
      left->confiner = confinerLeft;
      eng::log::Trace("Left camera found: " + std::to_string(d.cameraID));
    }
    if (!right && d.cameraID == cameraRightID) {
      right = &d;
      right->confiner = confinerRight;
      eng::log::Trace("Right camera found: " + std::to_string(d.cameraID));
    }
  }
  if (!left || !right) return;
  eng::VirtualCamera* active = activeCamera.get();
  // Only a hero leaving away from the active camera's side causes a swap: going right while the
  // right camera is already active changes nothing, and neither does a direction of 0.
  if (triggerExitDirection > 0 && active && left->virtualCamera.get() == active) {
    Activate(*right);
  } else if (triggerExitDirection < 0 && active && right->virtualCamera.get() == active) {
    Activate(*left);
  }
}

void CameraManager::Activate(CameraData& data) {
  eng::VirtualCamera* next = data.virtualCamera.get();
  if (!next) return;
  eng::VirtualCamera* old = activeCamera.get();
  next->SetEnabled(true);
  // The new camera is enabled first, so there is no moment without one. The comparison keeps a
  // camera that replaces itself from being switched off again.
  if (old && old != next) old->SetEnabled(false);
  activeCamera = next;
  activeCameraFraming = next->framing();
  activeCameraConfiner = next->confiner();
  if (activeCameraConfiner) activeCameraConfiner->boundingShape = data.confiner;
}

void CameraManager::PanCameraOnContact(float panDistance, float panTime, PanDirection panDirection,
                                       bool panToStartingPos) {
  // Outward pans start from the recorded offset, not the current one, so repeated contacts do not
  // add up. From (0, 1), Left by 3 ends at (-3, 1).
  eng::Vec2 start = startingTrackedObjectOffset;
  eng::Vec2 end = startingTrackedObjectOffset;
  if (panToStartingPos) {
    if (activeCameraFraming) start = {activeCameraFraming->trackedObjectOffset.x, activeCameraFraming->trackedObjectOffset.y};
  } else {
    eng::Vec2 d;
    switch (panDirection) {
      case PanDirection::Up: d = {0, 1}; break;
      case PanDirection::Down: d = {0, -1}; break;
      case PanDirection::Left: d = {-1, 0}; break;
      case PanDirection::Right: d = {1, 0}; break;
    }
    end = start + d * panDistance;
  }
  if (!object().activeInHierarchy()) return;
  eng::StartSequence(this, Pan(start, end, panTime));
}

eng::Sequence CameraManager::Pan(eng::Vec2 start, eng::Vec2 end, float panTime) {
  float elapsed = 0;
  while (elapsed < panTime) {
    elapsed += world().time.deltaTime;
    // The clamp makes the last step land exactly on the end: with a panTime of 0.35 and frames of
    // 0.1 s, t runs 0.29, 0.57, 0.86, 1.
    float t = std::clamp(elapsed / panTime, 0.0f, 1.0f);
    if (activeCameraFraming) {
      eng::Vec2 p = start + (end - start) * t;
      activeCameraFraming->trackedObjectOffset = {p.x, p.y, 0};
    }
    co_await eng::NextFrame();
  }
}

}  // namespace beehive
