#pragma once
// Where the filled jars end their ride: a jar arriving asks for its cutscene by id.
#include "engine/core/registry.h"

namespace beehive {

class JarCollectorTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(JarCollectorTriggerController)
 public:
  int jarLayerMask = 0;
  int timelineID = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("jarLayerMask", &JarCollectorTriggerController::jarLayerMask);
    t.Add("timelineID", &JarCollectorTriggerController::timelineID);
  }
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
