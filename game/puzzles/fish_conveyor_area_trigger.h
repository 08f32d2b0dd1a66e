#pragma once
// The conveyor's landing area for the fish: a fish arriving here counts the fish puzzle as solved
// (the announcement waits for it to leave through the exit area).
#include "engine/core/registry.h"

namespace beehive {

class FishConveyorAreaTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(FishConveyorAreaTrigger)
 public:
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
