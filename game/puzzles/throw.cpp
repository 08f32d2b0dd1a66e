/*
 * Moves the object along an arc in a coroutine, one step a frame, with the spinner switched on
 * before the first step and off after the last. Start and target positions are copied once, so a
 * moving target is not followed.
 */
#include "game/puzzles/throw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/puzzles/rotate_object.h"

namespace beehive {

ENG_REGISTER(Throw)

void Throw::ThrowTo(eng::Object* target) {
  throw_.Stop();
  if (!target) return;
  throw_.Start(this, ThrowToPosition(target->position(), throwDuration));
}

eng::Vec3 Throw::CalculateArcPoint(eng::Vec3 start, eng::Vec3 end, float t) const {
  constexpr float kPi = 3.1415927f;
  const float h = std::sin(kPi * t);
  const float c = std::clamp(t, 0.0f, 1.0f);
  eng::Vec3 p = start + (end - start) * c;
  // With t = 0.5 and arcHeight 5 the sine is 1, so the point lies 5 above the middle of the line.
  p.y += h * arcHeight;
  return p;
}

void Throw::SetSpinning(bool spinning) {
  if (RotateObject* spinner = object().GetBehaviour<RotateObject>()) spinner->SetEnabled(spinning);
}

eng::Sequence Throw::ThrowToPosition(eng::Vec3 targetPosition, float duration) {
  SetSpinning(true);
  const eng::Vec3 start = object().position();
  float elapsed = 0;
  // A duration of zero or less skips the loop, so the division below never sees zero.
  while (elapsed < duration) {
    elapsed += world().time.deltaTime;
    object().SetPosition(CalculateArcPoint(start, targetPosition, elapsed / duration));
    co_await eng::NextFrame();
  }
  SetSpinning(false);
}

}  // namespace beehive
