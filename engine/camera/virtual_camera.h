#pragma once
// A camera placement the CameraBrain can render through: priority, follow target with optional
// CameraFraming and CameraConfiner2D beside it, and an orthographic lens size. Enabled means the
// behaviour is enabled and its object active; an enabled camera enlists itself with its world, where
// the brain finds it.
#include <cstdint>

#include "engine/camera/camera_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

class CameraFraming;
class CameraConfiner2D;

class VirtualCamera : public Behaviour {
  ENG_BEHAVIOUR(VirtualCamera)
 public:
  int priority = 10;
  Ref<Object> follow;
  float orthographicSize = 5;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("priority", &VirtualCamera::priority);
    t.Add("follow", &VirtualCamera::follow);
    t.Add("orthographicSize", &VirtualCamera::orthographicSize);
  }

  void OnEnable() override;
  void OnDisable() override;
  std::string StateName() const override;

  CameraFraming* framing() const;
  CameraConfiner2D* confiner() const;
  // Brings the state up to date once per frame (the brain calls it); the object follows the state.
  void UpdateState(float dt, float aspect);
  const CameraState& state() const { return state_; }
  // Order of the last enable, so the latest wins among equal priorities.
  uint64_t enableSerial() const { return enableSerial_; }
  // Lets the next update jump straight to the target.
  void Snap() { snap_ = true; }

 private:
  CameraState state_;
  uint64_t enableSerial_ = 0;
  long long updatedFrame_ = -1;
  bool snap_ = true;
};

}  // namespace eng
