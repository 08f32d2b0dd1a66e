#pragma once
// The belt's landing area: a jar dropping in plays its landing animation and thud.
#include "engine/core/registry.h"

namespace beehive {

class JarHitsConveyorTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(JarHitsConveyorTrigger)
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
