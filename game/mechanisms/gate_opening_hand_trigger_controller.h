#pragma once
// The blue hand's trigger area: it pulls the rotator handle to a stopper and plays the hand's cutscene.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class TimelineDirector;
}  // namespace eng

namespace beehive {

class HeroStateManager;

class GateOpeningHandTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(GateOpeningHandTriggerController)
 public:
  eng::Ref<eng::TimelineDirector> blueHandTimeline;
  eng::Ref<eng::Object> rotatorHandleStopper;
  eng::Ref<eng::Object> rotatorHandle;  // the beehive scene manager's when unset
  eng::Ref<eng::Rigidbody2D> handleRb;
  eng::Vec3 handlePosition;
  float stoppingDistance = 0.25f;
  float distance = 0;
  eng::Ref<HeroStateManager> heroStateManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  eng::Sequence PullHandle();
  eng::SequenceHandle pulling_;
};

}  // namespace beehive
