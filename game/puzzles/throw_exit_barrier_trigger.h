#pragma once
// An exit for a thrown object (a ball bounced out of a wheel's maze): when it passes, the world's point
// token becomes an interface token that spins into the points bar, and on arrival the wheel's puzzle
// point is earned and the escalator with this id starts.
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class ThrowExitBarrierTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ThrowExitBarrierTrigger)
 public:
  int id = 0;                                 // the escalator to start
  eng::Ref<eng::Object> exitingObject;        // destroyed after the exit
  eng::Ref<eng::Object> exitBlocker;          // optional
  int exitingObjectLayer = 0;                 // one layer
  eng::Ref<eng::Object> wheel;                // its SpinningWheelController's id names the puzzle point
  eng::Ref<eng::Object> puzzlePointCollectible;  // the token in the world
  eng::TemplateRef puzzlePointUICollectible;     // the token in the interface
  float puzzlePointMoveDuration = 0.75f;
  float puzzlePointScaleDownTo = 0.6f;

  static constexpr float kDestroyExitingObjectAfter = 0.5f;
  // The token lands this many slot widths left of its slot, after this many degrees of spin.
  static constexpr float kLandingOffsetWidths = 1.5f;
  static constexpr float kSpinDegrees = 720.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  bool IsRunning() const { return sequence_.IsRunning(); }

 private:
  eng::Sequence Exit();
  void MoveCollectible(eng::Object& target, int pointId);
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
