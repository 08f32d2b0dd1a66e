#pragma once
// Binds a scene's cutscene timeline to the main camera, so the timeline's camera tracks can drive the
// virtual cameras; optionally gives every virtual camera the main camera's lens size.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class TimelineDirector;
}

namespace beehive {

class TimelineCameraBinder : public eng::Behaviour {
  ENG_BEHAVIOUR(TimelineCameraBinder)
 public:
  eng::Ref<eng::TimelineDirector> director;
  bool inheritLensSizeFromMainCam = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;

  // Binds at once (the first frame's wait is over).
  void Bind();

 private:
  eng::Sequence BindNextFrame();
  eng::SequenceHandle bind_;
};

}  // namespace beehive
