#pragma once
// The level's camera keeper: which of its virtual cameras is enabled, the left/right swap when the hero
// leaves a camera trigger, and pans of the active camera's framing offset.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/core/singleton.h"

namespace eng {
class VirtualCamera;
class CameraFraming;
class CameraConfiner2D;
class Collider2D;
}  // namespace eng

namespace beehive {

enum class PanDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// One managed virtual camera and the confiner it gets when it becomes active.
struct CameraData {
  int cameraID = 0;
  eng::Ref<eng::VirtualCamera> virtualCamera;
  eng::Ref<eng::Collider2D> confiner;

  static void Declare(eng::FieldTable<CameraData>& t);
};

class CameraManager : public Singleton<CameraManager> {
  ENG_BEHAVIOUR(CameraManager)
 public:
  std::vector<CameraData> cameras;
  eng::Ref<eng::VirtualCamera> activeCamera;
  eng::Ref<eng::CameraFraming> activeCameraFraming;
  eng::Ref<eng::CameraConfiner2D> activeCameraConfiner;
  eng::Vec2 startingTrackedObjectOffset;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  std::string StateName() const override;

  // A positive direction means the hero left toward the right (or upward) side.
  void SwapCameras(int cameraLeftID, eng::Collider2D* confinerLeft, int cameraRightID, eng::Collider2D* confinerRight,
                   float triggerExitDirection);
  // Runs beside any pan still under way; each writes the offset until it ends.
  void PanCameraOnContact(float panDistance, float panTime, PanDirection panDirection, bool panToStartingPos);

 private:
  void Activate(CameraData& data);
  eng::Sequence Pan(eng::Vec2 start, eng::Vec2 end, float panTime);
};

}  // namespace beehive

ENG_ENUM_NAMES(beehive::PanDirection, "Up", "Down", "Left", "Right")
