#pragma once
// Animates one interface element when it is shown (move, scale, scale up and back, fade) and plays the
// same animation backwards before hiding it.
#include <functional>

#include "engine/core/registry.h"
#include "engine/tween/tweens.h"

namespace eng {
class RectTransform;
}

namespace beehive {

enum class UIAnimationTypes { Move = 0, Scale = 1, ScaleUpDown = 2, Fade = 3 };

}  // namespace beehive

ENG_ENUM_NAMES(beehive::UIAnimationTypes, "Move", "Scale", "ScaleUpDown", "Fade")

namespace beehive {

class UITweener : public eng::Behaviour {
  ENG_BEHAVIOUR(UITweener)
 public:
  eng::Ref<eng::RectTransform> objectToAnimate;
  UIAnimationTypes animationType = UIAnimationTypes::Move;
  eng::Ease easeType = eng::Ease::Unset;
  float duration = 0.5f;
  float delay = 0;
  bool startPositionOffset = false;  // scale and fade: jump to the start value first
  eng::Vec3 startingMultiplier{1, 1, 1};
  eng::Vec3 goalMultiplier{1, 1, 1};
  bool showWhenEnabled = false;
  bool workOnDisable = false;  // kept for the scenes; nothing reads it

  eng::Tween _tweenObject;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnEnable() override;

  void Show();
  void Disable();
  void DisableAndDo(std::function<void()> action);
  void SwapDirection();
  void HandleTween();

 private:
  // Starts the tween; onDone runs once the whole animation (both halves of a scale up and down) is over.
  void StartTween(std::function<void()> onDone);
};

}  // namespace beehive
