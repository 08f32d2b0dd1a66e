/*
 * Plays one configurable tween between a start and a goal value, for both showing and hiding an
 * element. OnEnable, Show and HandleTween lead to StartTween without a callback; Disable goes
 * through DisableAndDo, which reverses the two values and adds a callback for the end. StartTween
 * picks the property by animationType and keeps the tween in _tweenObject, whose delay, easing and
 * clock are set in one place at the end.
 */
#include "game/ui/ui_tweener.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace beehive {

ENG_REGISTER(UITweener)

void UITweener::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("objectToAnimate", &UITweener::objectToAnimate);
  t.Add("animationType", &UITweener::animationType);
  t.Add("easeType", &UITweener::easeType);
  t.Add("duration", &UITweener::duration);
  t.Add("delay", &UITweener::delay);
  t.Add("startPositionOffset", &UITweener::startPositionOffset);
  t.Add("startingMultiplier", &UITweener::startingMultiplier);
  t.Add("goalMultiplier", &UITweener::goalMultiplier);
  t.Add("showWhenEnabled", &UITweener::showWhenEnabled);
  t.Add("workOnDisable", &UITweener::workOnDisable);
}

void UITweener::OnEnable() {
  if (showWhenEnabled) HandleTween();
}

void UITweener::Show() { HandleTween(); }

void UITweener::HandleTween() { StartTween(nullptr); }

void UITweener::SwapDirection() { std::swap(startingMultiplier, goalMultiplier); }

void UITweener::Disable() { DisableAndDo(nullptr); }

void UITweener::DisableAndDo(std::function<void()> action) {
  // The swap has to come before StartTween, which copies both values. A fade from 0 to 1 thus runs
  // from 1 to 0, and the second swap in the callback restores 0 to 1 for the next Show.
  SwapDirection();
  // The weak-style check in the callback covers a tweener destroyed while its animation runs; the
  // action is then skipped too.
  eng::Ref<UITweener> self = this;
  StartTween([self, action = std::move(action)] {
    if (!self) return;
    self->SwapDirection();
    self->object().SetActive(false);
    if (action) action();
  });
}

void UITweener::StartTween(std::function<void()> onDone) {
  // Without an assigned target, the tweener animates its own object's RectTransform and remembers
  // it for later calls.
  if (!objectToAnimate) objectToAnimate = object().GetBehaviour<eng::RectTransform>();
  eng::RectTransform* rt = objectToAnimate.get();
  if (!rt) {
    eng::log::Warning("UITweener: No RectTransform found!");
    return;
  }
  eng::Object& target = rt->object();
  const eng::Vec3 start = startingMultiplier, goal = goalMultiplier;
  switch (animationType) {
    case UIAnimationTypes::Move:
      // A move always starts from its start position.
      rt->anchoredPosition = {start.x, start.y};
      _tweenObject = eng::tween::To<eng::Vec2>(
          rt, [rt] { return rt->anchoredPosition; }, [rt](eng::Vec2 v) { rt->anchoredPosition = v; },
          eng::Vec2{goal.x, goal.y}, duration);
      if (onDone) _tweenObject.OnComplete(std::move(onDone));
      break;
    case UIAnimationTypes::Scale:
      // Without the jump, the tween begins at whatever scale the object has now.
      if (startPositionOffset) target.SetLocalScale(start);
      _tweenObject = eng::tween::Scale(target, goal, duration);
      if (onDone) _tweenObject.OnComplete(std::move(onDone));
      break;
    case UIAnimationTypes::ScaleUpDown: {
      eng::Ref<eng::Object> o = &target;
      const float d = duration;
      // The first half ends by starting the second, so onDone moves to the way back and the whole
      // takes twice the duration: 1 s for the default 0.5. The captured copies keep the return
      // value fixed even if the fields are swapped meanwhile.
      _tweenObject = eng::tween::Scale(target, goal, duration).OnComplete([o, start, d, onDone] {
        if (!o) return;
        // The way back gets neither the delay nor the easing.
        eng::Tween back = eng::tween::Scale(*o, start, d).SetUnscaled();
        if (onDone) back.OnComplete(onDone);
      });
      break;
    }
    case UIAnimationTypes::Fade: {
      auto* group = target.GetBehaviour<eng::CanvasGroup>();
      // Fading needs a CanvasGroup, so one is added on first use. Only the x of the start and goal
      // values counts as alpha.
      if (!group) group = target.AddBehaviour<eng::CanvasGroup>();
      if (startPositionOffset) group->alpha = start.x;
      _tweenObject = eng::tween::Fade(group, &group->alpha, goal.x, duration);
      if (onDone) _tweenObject.OnComplete(std::move(onDone));
      break;
    }
  }
  // Interface animations run on real time, so they also play while the game is paused.
  _tweenObject.SetDelay(delay).SetEase(easeType).SetUnscaled();
}

}  // namespace beehive
