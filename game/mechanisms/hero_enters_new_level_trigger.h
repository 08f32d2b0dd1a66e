#pragma once
// Marks the hero as crossing into a new level (or not), so the next level places it at its spawn point.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class HeroEntersNewLevelTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroEntersNewLevelTrigger)
 public:
  int heroObjectLayer = 0;
  bool isEnteringNewLvl = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("heroObjectLayer", &HeroEntersNewLevelTrigger::heroObjectLayer);
    t.Add("isEnteringNewLvl", &HeroEntersNewLevelTrigger::isEnteringNewLvl);
  }

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
