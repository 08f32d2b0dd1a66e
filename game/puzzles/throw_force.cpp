/*
 * Recomputes the push each frame from the two positions recorded in Start and the target's present
 * one.
 */
#include "game/puzzles/throw_force.h"

#include <cmath>

namespace beehive {

ENG_REGISTER(ThrowForce)

void ThrowForce::Start() {
  startPosition = object().position().xy();
  if (throwTo) targetPosition = throwTo->position().xy();
}

void ThrowForce::Update() {
  if (!throwTo) return;
  const eng::Vec2 target = throwTo->position().xy();
  const float dx = target.x - startPosition.x, dy = target.y - startPosition.y;
  distance = std::sqrt(dx * dx + dy * dy);
  const eng::Vec2 back{startPosition.x - targetPosition.x, startPosition.y - targetPosition.y};
  const float length = std::sqrt(back.x * back.x + back.y * back.y);
  // Coinciding positions have no direction; the zero vector avoids dividing by zero.
  direction = length < 0.00001f ? eng::Vec2{} : eng::Vec2{back.x / length, back.y / length};
  // Start (0, 0), a target still at (3, 4) and pushForce 4 give distance 5, direction (-0.6, -0.8)
  // and push (-12, -16).
  pushVector = {direction.x * distance * pushForce, direction.y * distance * pushForce};
}

}  // namespace beehive
