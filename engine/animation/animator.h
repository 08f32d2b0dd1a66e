#pragma once
// Plays an animation state machine (content/animation/<controller>.controller.json) on its object:
// parameters, transitions with exit times and cross-fades, clip curves and animation events.
// Events go to AnimationEventReceiver behaviours on the same object and to listeners added here.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/property_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/signal.h"

namespace eng {

class Animator : public Behaviour {
  ENG_BEHAVIOUR(Animator)
 public:
  std::string controller;
  float speed = 1;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("controller", &Animator::controller);
    t.Add("speed", &Animator::speed);
  }

  void Awake() override;
  void Update() override;
  std::string StateName() const override;

  // ---- parameters (an unknown name is logged once and ignored) ----
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // ---- states; only layer 0 exists ----
  // Switches now, at the given normalised time; an unknown state is logged and ignored.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  // Like Play, fading the old state's curves out over `duration` seconds.
  void CrossFade(const std::string& state, float duration, int layer = 0);
  std::string GetCurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& state, int layer = 0) const { return GetCurrentStateName(layer) == state; }
  bool IsInTransition(int layer = 0) const;
  // Clip time over clip length; grows past 1 as the clip keeps playing.
  float GetNormalizedTime(int layer = 0) const;
  float GetCurrentClipLength(int layer = 0) const;
  // Clips playing on the layer: 1 for a state with a clip, 0 for an empty one.
  int GetCurrentClipCount(int layer = 0) const;
  // The controller's clips in state order (lengths in seconds).
  std::vector<float> ClipLengths() const;

  // ---- events ----
  // Handlers of the clips' events that name this function (besides the AnimationEventReceivers on
  // the object).
  Signal<>& OnEvent(const std::string& function) { return events_[function]; }

  // Advances by dt seconds of game time (the Update step; also for tools and timelines).
  void Tick(float dt);
  // True while the state has nothing to do each frame: no curves, events or cross-fade, and no
  // transition whose conditions hold. Then a tick only moves the clock on; a parameter change,
  // Play/CrossFade or a transition wakes it.
  bool IsResting() const { return resting_; }
  const AnimatorController* controllerData() const;

 private:
  bool EnsureLoaded() const;
  int Param(const std::string& name, const char* op) const;
  void Switch(int state, float normalizedTime, float fade);
  void PlayState(const std::string& state, float fade, float normalizedTime, int layer);
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, float prevNorm, float norm) const;
  void EvaluateTransitions(float prevNorm);
  void FireEvents(float from, float to);
  void Dispatch(const std::string& function);
  void ApplyCurves();
  bool CanRest() const;
  void Wake() { resting_ = false; }
  float ClipTime(const AnimatorState& s, float t) const;
  std::string Where() const;

  mutable std::shared_ptr<const AnimatorController> ctrl_;
  mutable std::string loadedName_;
  mutable bool loadFailed_ = false;
  mutable std::vector<float> values_;
  mutable std::set<std::string> warned_;
  int state_ = -1;
  float time_ = 0;
  bool freshState_ = true;
  int fromState_ = -1;
  float fromTime_ = 0, fadeDuration_ = 0, fadeTime_ = 0;
  unsigned switches_ = 0;
  bool resting_ = false;
  float restSpeed_ = 1;  // the resting state's speed
  CurveBinder binder_;
  std::vector<float> sampled_, fromSampled_;  // reused every frame
  std::map<std::string, Signal<>> events_;
};

}  // namespace eng
