#pragma once
// The switch on an escalator's moving platform: the hero standing on it locks the hero and, a moment
// later, sends the escalator towards point B. Leaving only resets the switch state (when told to).
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/mechanisms/mechanism_hero.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class HeroStateManager;

class EscalatorActivator : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorActivator)
 public:
  eng::Ref<eng::Object> escalatorStep;
  int id = 0;
  bool isGoingBackOnExit = true;
  float timeToActivate = 0.5f;
  bool escalatorSwitch = false;
  bool heroOnPlatform = false;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void FixedUpdate() override;
  bool IsActivating() const { return activation_.IsRunning(); }

 private:
  eng::Sequence Activate();
  void HeroLeft();
  eng::SequenceHandle activation_;
  mech::HeroInside heroInside_;
};

}  // namespace beehive
