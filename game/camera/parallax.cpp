/*
 * Places the strip from the camera's x on each fixed step, then shifts its base by whole sprite
 * lengths to keep it near the camera.
 */
#include "game/camera/parallax.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"

namespace beehive {

ENG_REGISTER(Parallax)

void Parallax::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("AmountOfParallax", &Parallax::AmountOfParallax);
  t.Add("MainCamera", &Parallax::MainCamera);
}

void Parallax::Start() {
  _startingPos = object().position().x;
  auto* sprite = object().GetBehaviour<eng::SpriteRenderer>();
  if (!sprite) {
    eng::log::Warning("Parallax on " + object().name + " has no SpriteRenderer; the strip never wraps");
    return;
  }
  // World width, made positive so that a mirrored strip wraps too.
  _lengthOfSprite = std::fabs(sprite->size.x * object().lossyScale().x);
}

void Parallax::FixedUpdate() {
  eng::Object* cam = MainCamera.get();
  if (!cam) return;
  float c = cam->position().x;
  eng::Vec3 p = object().position();
  p.x = _startingPos + c * AmountOfParallax;
  object().SetPosition(p);
  // How far the camera has moved relative to the strip. With a camera at 20, an amount of 0.5,
  // base 0 and length 18, t is 10, past 9, so the base becomes 18 from the next step.
  float t = c * (1 - AmountOfParallax);
  if (_lengthOfSprite <= 0) return;
  if (t > _startingPos + _lengthOfSprite / 2) _startingPos += _lengthOfSprite;
  else if (t < _startingPos - _lengthOfSprite / 2) _startingPos -= _lengthOfSprite;
}

}  // namespace beehive
