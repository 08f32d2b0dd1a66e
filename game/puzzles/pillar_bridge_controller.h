#pragma once
// The pillar bridge: on its first frame it fills the bridge area with copies of one pillar. While a body
// stands in the bridge's trigger area the pillars rise one after the other and a walkway appears on top;
// when it leaves they sink back in reverse order. While the bridge is occupied the mini hives cannot be
// dragged; the gap's jump blockers are hidden from the moment the walkway is up until the body leaves.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace eng {
class Animator;
}

namespace beehive {

class HeroStateManager;

class PillarBridgeController : public eng::Behaviour {
  ENG_BEHAVIOUR(PillarBridgeController)
 public:
  eng::Ref<eng::Object> pillarBridgeGateBlocker;  // optional; shown when the body leaves
  std::vector<eng::Ref<eng::Object>> pillarBridgeJumpBlockers;
  float distanceBetweenPillars = 0;
  eng::Ref<eng::Object> pillarContainer;  // carries the PillarController naming the template
  eng::Ref<eng::Object> pillarBridgeArea;  // its sprite's width is the width to fill
  eng::Ref<eng::Object> pillarBridgeWalkCollider;
  float timeToActivateWalkCollider = 2;

  // Worked out on the first frame.
  float pillarAreaWidth = 0;
  float pillarWidth = 0;
  int numberOfPillars = 0;
  eng::Ref<eng::Object> pillar;
  eng::Ref<eng::Animator> pillarAnimator;  // the last one driven
  eng::Ref<HeroStateManager> heroStateManager;

  // Clear while the bridge area is occupied; the interactives input reads it before mini-hive drags.
  static inline bool miniHiveAnimationAllowed = true;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t) {
    t.Add("miniHiveAnimationAllowed", &PillarBridgeController::miniHiveAnimationAllowed);
  }

  void Awake() override;
  void Start() override;

  void OnPillarBridgeTriggerEnter(int id);
  void OnPillarBridgeTriggerExit(int id);

  // 2 x area width / (spacing + pillar width), to the nearest integer, halves to the even neighbour.
  static int NumberOfPillars(float areaWidth, float spacing, float pillarWidth);
  // Rising or sinking.
  bool IsMoving() const { return sequence_.IsRunning(); }

 private:
  eng::Sequence RiseSequence();
  eng::Sequence SinkSequence();
  void PlayOn(eng::Object& pillarObject, const char* state);
  void SetJumpBlockersActive(bool active);
  std::vector<eng::Ref<eng::Object>> Pillars() const;

  eng::SequenceHandle sequence_;
};

}  // namespace beehive
