#pragma once
// Gears that turn while a mechanism runs: each gear's animation plays at its own speed, or stands.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

struct Gear {
  eng::Ref<eng::Animator> animator;
  float speed = 1;
  static void Declare(eng::FieldTable<Gear>& t) {
    t.Add("animator", &Gear::animator);
    t.Add("speed", &Gear::speed);
  }
};

class GearsAnimationController : public eng::Behaviour {
  ENG_BEHAVIOUR(GearsAnimationController)
 public:
  std::vector<Gear> gears;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void StartGearAnimation();
  void StopGearAnimaton();

 private:
  eng::Sequence TurnGears();
  void SetSpeeds();
  eng::SequenceHandle running_;
};

}  // namespace beehive
