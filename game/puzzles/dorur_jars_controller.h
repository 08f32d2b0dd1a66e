#pragma once
// Dorur's cutscene with the honey jars: played when a filled jar reaches the collector, as long as the
// toggle switch's activator has not been plugged yet (the cutscene is what plugs it).
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {
class TimelineDirector;
}

namespace beehive {

class DorurJarsController : public eng::Behaviour {
  ENG_BEHAVIOUR(DorurJarsController)
 public:
  eng::Ref<eng::TimelineDirector> dorurTimeline;  // its object carries a TimelineController
  eng::Ref<eng::Object> toggleSwitchController;   // the object carrying the level's ToggleSwitchController

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void PlayTimeline(int timelineID);
};

}  // namespace beehive
