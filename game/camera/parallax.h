#pragma once
// An endless strip: follows the camera at a fraction of its movement and jumps one sprite length ahead
// or back once the camera has passed half a sprite.
#include "engine/core/registry.h"

namespace eng {
class Object;
}

namespace beehive {

class Parallax : public eng::Behaviour {
  ENG_BEHAVIOUR(Parallax)
 public:
  float AmountOfParallax = 0;  // 0 moves with the world, 1 with the camera
  eng::Ref<eng::Object> MainCamera;

  float _startingPos = 0;
  float _lengthOfSprite = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace beehive
