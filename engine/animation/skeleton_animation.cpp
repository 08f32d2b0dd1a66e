/*
 * Runs a skeleton's animation each frame and draws the resulting pose. The entry points call Load
 * first, which rebuilds the state and pose when the skeleton name has changed. World transforms
 * are updated last in each step, because drawing reads them.
 */
#include "engine/animation/skeleton_animation.h"

#include <algorithm>
#include <numeric>

#include "engine/animation/skeleton_painter.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

ENG_REGISTER(SkeletonAnimation)

SkeletonAnimation::SkeletonAnimation()
    : state_(std::make_unique<AnimationState>(nullptr)), pose_(std::make_unique<Skeleton>(nullptr)) {}

void SkeletonAnimation::Load() {
  // loadedOnce_ lets the first call through even when the name is empty and so equals loaded_. A
  // failed load is not retried until the name changes.
  if (loadedOnce_ && loaded_ == skeleton) return;
  loadedOnce_ = true;
  loaded_ = skeleton;
  std::shared_ptr<const SkeletonData> data;
  if (skeleton.empty()) {
    log::Warning(Describe() + ": field skeleton is empty");
  } else {
    std::string err;
    data = LoadSkeletonData(object().world().content(), skeleton, err);
    if (!data) log::Error(Describe() + ": field skeleton: " + err);
  }
  // Both objects are replaced, so references taken earlier from state() or skeletonPose() become
  // invalid.
  state_ = std::make_unique<AnimationState>(data);
  pose_ = std::make_unique<Skeleton>(data);
  if (!skin.empty() && data && !data->skins.count(skin))
    log::Warning(Describe() + ": field skin: skeleton \"" + skeleton + "\" has no skin \"" + skin + "\"");
}

void SkeletonAnimation::Awake() {
  Load();
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  state_->Apply(*pose_);
  pose_->UpdateWorldTransform();
}

void SkeletonAnimation::Update() { Tick(world().time.deltaTime); }

void SkeletonAnimation::Tick(float dt) {
  Load();
  // A negative timeScale counts as 0, which passes no time on to the state.
  state_->Update(dt * std::max(0.f, timeScale));
  state_->Apply(*pose_);
  pose_->UpdateWorldTransform();
}

std::string SkeletonAnimation::StateName() const {
  if (!state_) return {};
  auto cur = state_->GetCurrent(0);
  return cur ? cur->animationName : std::string{};
}

void SkeletonAnimation::Draw(Painter& painter) {
  Load();
  ScopedTransform st(painter, ObjectTransform());
  DrawSkeletonParts(painter, *pose_, skin, color);
}

}  // namespace eng
