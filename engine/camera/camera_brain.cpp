/*
 * Each step picks a target shot, from the last override in the list or else from the winning
 * enabled camera, and moves the output towards it. The source of the shot is reduced to a key;
 * when the key differs from the last step's, the current output becomes the start of a blend.
 * Virtual cameras are brought up to date from here, so their state is read only after UpdateState.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"

namespace eng {

ENG_REGISTER(CameraBrain)

void CameraBrain::DeclareRequires(RequireTable& t) { t.Add<Camera>("Camera"); }

namespace {
// Only its address matters: it is the one key shared by every override, so going from one override
// to another starts no blend.
const int kOverrideKey = 0;
}

VirtualCamera* CameraBrain::HighestPriorityCamera() const {
  VirtualCamera* best = nullptr;
  // Enabled cameras enlist themselves: no search through every behaviour each frame.
  world().ForEachEnlisted<VirtualCamera>([&](VirtualCamera& v) {
    if (v.IsActiveAndEnabled() &&
        (!best || v.priority > best->priority || (v.priority == best->priority && v.enableSerial() > best->enableSerial())))
      best = &v;
  });
  return best;
}

void CameraBrain::SetOverride(int id, VirtualCamera* from, VirtualCamera* to, float weight) {
  for (auto& o : overrides_)
    if (o.id == id) {
      o.from = from;
      o.to = to;
      o.weight = weight;
      return;
    }
  // A new id goes to the back, the place ManualUpdate reads; updating a known id keeps its place,
  // so it does not overtake a later one.
  overrides_.push_back({id, from, to, weight});
}

void CameraBrain::ClearOverride(int id) {
  std::erase_if(overrides_, [id](const Override& o) { return o.id == id; });
}

float CameraBrain::Ease(float t) const {
  t = std::clamp(t, 0.f, 1.f);
  if (blendStyle == CameraBlendStyle::Linear) return t;
  return t * t * (3 - 2 * t);
}

void CameraBrain::LateUpdate() { ManualUpdate(ignoreTimeScale ? world().time.unscaledDeltaTime : world().time.deltaTime); }

void CameraBrain::ManualUpdate(float dt) {
  const Camera* cam = object().GetBehaviour<Camera>();
  float aspect = cam ? cam->aspect() : 16.f / 9.f;
  // The negated test also catches NaN, which compares false with everything.
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 16.f / 9.f;

  // A timeline override wins over priorities while it lasts.
  std::erase_if(overrides_, [](const Override& o) { return !o.from && !o.to; });
  const Override* ov = overrides_.empty() ? nullptr : &overrides_.back();
  CameraState target;
  VirtualCamera* live = nullptr;
  const void* key = nullptr;
  if (ov) {
    VirtualCamera* a = ov->from.get();
    VirtualCamera* b = ov->to.get();
    // Overrides with both ends gone were just erased, so after the swap a is set.
    if (!a) std::swap(a, b);
    a->UpdateState(dt, aspect);
    target = a->state();
    live = a;
    if (b && b != a) {
      b->UpdateState(dt, aspect);
      target = CameraState::Lerp(a->state(), b->state(), std::clamp(ov->weight, 0.f, 1.f));
      if (ov->weight >= 0.5f) live = b;
    }
    // The timeline blends between its own clips; taking over is a cut.
    key = &kOverrideKey;
  } else {
    live = HighestPriorityCamera();
    // output_ and liveKey_ stay as well, so a different camera that turns up later blends from the
    // last shot.
    if (!live) return;  // nothing to render through: leave the camera where it is
    live->UpdateState(dt, aspect);
    target = live->state();
    key = live;
  }

  if (!hasOutput_) {
    output_ = target;
    hasOutput_ = true;
  } else if (key != liveKey_) {
    // Blend from wherever the view is now, so a change during a blend stays smooth.
    blendFrom_ = output_;
    blendElapsed_ = 0;
    bool cut = blendStyle == CameraBlendStyle::Cut || key == &kOverrideKey;
    // A zero duration makes IsBlending false, so the target is taken at once and the division
    // below is never reached.
    blendDuration_ = cut ? 0 : std::max(0.f, blendTime);
  }
  liveKey_ = key;
  live_ = live;
  if (IsBlending()) {
    blendElapsed_ += dt;
    // With blendTime 1 and dt 0.25 the first eased step is 0.0625 * 2.5, about 16% of the way. The
    // last step may overshoot the duration; Ease clamps it.
    output_ = CameraState::Lerp(blendFrom_, target, Ease(blendElapsed_ / blendDuration_));
  } else {
    output_ = target;
  }
  Write();
}

void CameraBrain::Write() {
  Vec3 p = object().position();
  object().SetPosition({output_.position.x, output_.position.y, p.z});
  if (Camera* cam = object().GetBehaviour<Camera>()) cam->orthographicSize = output_.orthographicSize;
}

std::string CameraBrain::StateName() const {
  VirtualCamera* v = live_.get();
  return v ? v->object().name + (IsBlending() ? " (blending)" : "") : std::string("none");
}

}  // namespace eng
