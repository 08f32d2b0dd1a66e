#pragma once
// Where the hero boards the log raft: the hero coming in sets the raft floating again (kinematic, no
// longer holding a delivered hero) and shows its tap target.
#include "engine/core/registry.h"
#include "game/mechanisms/mechanism_hero.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class PlatformController;

class PlatformEnterController : public eng::Behaviour {
  ENG_BEHAVIOUR(PlatformEnterController)
 public:
  eng::Ref<PlatformController> platformController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void FixedUpdate() override;
  // The hero stands on the landing stage (the raft docked there waits for it).
  bool HeroWaiting() const { return heroInside_.inside(); }

 private:
  mech::HeroInside heroInside_;
};

}  // namespace beehive
