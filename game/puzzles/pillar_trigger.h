#pragma once
// The trigger on a pillar's top: a body standing on the pillar makes it bounce and ripple the water.
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

class Pillar;
class PillarAnimationController;

class PillarTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(PillarTrigger)
 public:
  eng::Ref<eng::Object> pillarBase;  // carries the PillarAnimationController
  eng::Ref<Pillar> pillar;
  eng::Ref<PillarAnimationController> pillarAnimatorController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("pillarBase", &PillarTrigger::pillarBase);
    t.Add("pillar", &PillarTrigger::pillar);
  }

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive
