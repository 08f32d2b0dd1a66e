#pragma once
// The far shore's exit from the log raft: the hero walking out of it is ashore. The raft's shore
// blocker goes up at once, and two seconds later the raft sinks (five units below this trigger,
// tilted); leaving again restarts those two seconds.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/mechanisms/mechanism_hero.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace beehive {

class PlatformExitTriggerController : public eng::Behaviour {
  ENG_BEHAVIOUR(PlatformExitTriggerController)
 public:
  static constexpr float kSinkDelaySeconds = 2.0f;
  static constexpr float kSinkDepth = 5.0f;
  static constexpr float kSinkSeconds = 6.0f;
  static constexpr float kTiltDegrees = 15.0f;
  static constexpr float kTiltSeconds = 1.5f;

  eng::Ref<eng::Rigidbody2D> platformRb;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void FixedUpdate() override;

  bool IsSinking() const { return sink_.IsRunning(); }

 private:
  void HeroWentAshore();
  eng::Sequence Sink();
  eng::SequenceHandle sink_;
  mech::HeroInside heroInside_;
};

}  // namespace beehive
