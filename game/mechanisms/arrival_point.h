#pragma once
// A trigger area that carries the hero while it stands in it; walking out puts the hero where it was
// last sent.
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {
class HeroStateManager;
}

// Its own namespace: the level scene manager has an ArrivalPoint record of its own.
namespace beehive::mechanisms {

class ArrivalPoint : public eng::Behaviour {
  ENG_BEHAVIOUR(ArrivalPoint)
 public:
  eng::Ref<beehive::HeroStateManager> heroStateManager;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace beehive::mechanisms
