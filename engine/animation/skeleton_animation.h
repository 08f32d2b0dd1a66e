#pragma once
// A character drawn from its skeleton (content/animation/<skeleton>.skeleton.json) as layered vector
// parts, posed every frame by its AnimationState.
#include <memory>
#include <string>

#include "engine/animation/animation_state.h"
#include "engine/animation/skeleton.h"
#include "engine/core/registry.h"
#include "engine/render/renderer2d.h"

namespace eng {

class SkeletonAnimation : public Renderer2D {
  ENG_BEHAVIOUR(SkeletonAnimation)
 public:
  std::string skeleton;       // skeleton data name
  std::string animationName;  // started on track 0 when the object wakes
  bool loop = true;
  float timeScale = 1;        // multiplies the state's own time scale
  std::string skin;           // colour set from the skeleton's skins; empty = authored colours
  Color color{1, 1, 1, 1};    // tint over every part

  static void Declare(FieldTable<Behaviour>& t) {
    Renderer2D::Declare(t);
    t.Add("skeleton", &SkeletonAnimation::skeleton);
    t.Add("animationName", &SkeletonAnimation::animationName);
    t.Add("loop", &SkeletonAnimation::loop);
    t.Add("timeScale", &SkeletonAnimation::timeScale);
    t.Add("skin", &SkeletonAnimation::skin);
    t.Add("color", &SkeletonAnimation::color);
  }

  SkeletonAnimation();
  void Awake() override;
  void Update() override;
  void Draw(Painter& painter) override;
  std::string StateName() const override;

  // Never null: a skeleton that failed to load is an empty one (and was logged).
  AnimationState& state() { Load(); return *state_; }
  Skeleton& skeletonPose() { Load(); return *pose_; }
  const SkeletonData& skeletonData() { Load(); return pose_->data(); }
  // Advances and poses now (the Update step; also for tools).
  void Tick(float dt);

 private:
  void Load();
  std::string loaded_;
  bool loadedOnce_ = false;
  std::unique_ptr<AnimationState> state_;
  std::unique_ptr<Skeleton> pose_;
};

}  // namespace eng
