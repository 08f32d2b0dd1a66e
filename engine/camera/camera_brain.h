#pragma once
// Sits on the main camera's object and renders through the live virtual camera: the enabled one
// with the highest priority (the most recently enabled among equals), or the one a timeline asks
// for. A change of live camera blends over blendTime. Runs in LateUpdate and writes the object's
// position and the Camera's orthographicSize.
#include <vector>

#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

enum class CameraBlendStyle { Cut, EaseInOut, Linear };
}  // namespace eng

ENG_ENUM_NAMES(eng::CameraBlendStyle, "Cut", "EaseInOut", "Linear")

namespace eng {

class CameraBrain : public Behaviour {
  ENG_BEHAVIOUR(CameraBrain)
 public:
  CameraBlendStyle blendStyle = CameraBlendStyle::EaseInOut;
  float blendTime = 1.0f;
  bool ignoreTimeScale = false;

  // It writes the blended shot into the Camera on its object.
  static void DeclareRequires(RequireTable& t);
  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("blendStyle", &CameraBrain::blendStyle);
    t.Add("blendTime", &CameraBrain::blendTime);
    t.Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
  }

  void LateUpdate() override;
  std::string StateName() const override;

  // The camera the brain is rendering through (or blending towards), or null.
  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  const CameraState& output() const { return output_; }
  // The enabled camera that wins by priority, or null.
  VirtualCamera* HighestPriorityCamera() const;

  // A timeline's say over the live camera: `from` blended into `to` by weight (0..1; `to` may be null).
  // The latest override holds until it is cleared.
  void SetOverride(int id, VirtualCamera* from, VirtualCamera* to, float weight);
  void ClearOverride(int id);
  int NewOverrideId() { return nextOverride_++; }

  // One brain step of dt seconds (LateUpdate; also for tools).
  void ManualUpdate(float dt);

 private:
  struct Override {
    int id;
    Ref<VirtualCamera> from, to;
    float weight;
  };
  float Ease(float t) const;
  void Write();

  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  CameraState output_, blendFrom_;
  float blendElapsed_ = 0, blendDuration_ = 0;
  std::vector<Override> overrides_;
  int nextOverride_ = 1;
  const void* liveKey_ = nullptr;  // what the live view was made of last frame
};

}  // namespace eng
