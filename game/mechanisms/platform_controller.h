#pragma once
// The log raft: it floats between its two shore points (0: the far shore, 1: the near one), pausing
// at each if told to, and carries the hero through the hero trigger among its children. Delivering
// the hero at point 0 it stops there and lets the hero walk off; once the hero is ashore (the far
// shore's exit trigger) the shore's touch blocker goes up so the hero cannot be sent back.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/task.h"
#include "game/persistence/saved_log_platform.h"

namespace eng {
class Rigidbody2D;
}

namespace beehive {

class PlatformEnterController;

class HeroPlatformTrigger;
class HeroStateManager;

class PlatformController : public SavedLogPlatform {
  ENG_BEHAVIOUR(PlatformController)
 public:
  // A shore point counts as reached within this distance (in x and in y).
  static constexpr float kArrivalDistance = 0.1f;
  static constexpr float kDeckHalfWidth = 1.5f;   // when the tap target has no box to measure
  static constexpr float kMaxSettleSeconds = 2.0f; // a landed hero that never settles is not waited for
  static constexpr float kDeckStandTolerance = 0.1f;
  static constexpr float kBoardingSlideSeconds = 0.55f;  // the hero trigger's 0.5 s slide, and a step
  static constexpr float kSignFadeSeconds = 0.7f;
  static constexpr float kSignShownSeconds = 2.0f;

  int id = 0;
  std::vector<eng::Ref<eng::Object>> points;
  // Per physics step: the velocity is speed times the step's length.
  float speed = 0;
  bool shouldPauseUponArrival = false;
  float pauseDuration = 1.0f;
  eng::Ref<eng::Object> tagretPoint;
  eng::Ref<eng::Object> leftClickBarrier;
  eng::Ref<eng::Object> rightClickBarrier;
  eng::Ref<eng::Object> exitSignLeft;
  eng::Ref<eng::Object> exitSignRight;
  eng::Ref<eng::Object> touchCollider;
  eng::Ref<HeroPlatformTrigger> heroPlatformTrigger;
  eng::Vec3 _targetPosition;
  float _initialSpeed = 0;
  eng::Ref<eng::Rigidbody2D> _platformRb;
  eng::Vec3 _moveDirection;
  eng::Ref<HeroStateManager> heroStateManager;
  bool isHeroArrived = false;
  bool isPaused = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void ShoreEnter();
  // The landing stage at the near shore (set by it): a raft docked there waits while the hero stands on it.
  eng::Ref<PlatformEnterController> landing;
  // The raft holds still for a hero on the landing stage or on the way aboard.
  bool waitingForHero() const { return waitingForHero_; }
  void DirectionCalculate();
  void PauseAndResumeMovement(float duration);
  void ResumeMovement();

  // The shore point the raft is bound for: 0, 1, or -1 for a first target that is neither.
  int targetIndex() const { return targetIndex_; }
  bool IsShoreSequenceRunning() const { return shore_.IsRunning(); }

  int LogId() const override { return id; }
  eng::Rigidbody2D* LogBody() override;
  bool HeroArrived() const override { return isHeroArrived; }
  void SetHeroArrived(bool arrived) override { isHeroArrived = arrived; }
  void PlaceLog(eng::Vec3 position) override;

 private:
  eng::Sequence RightShore();
  eng::Sequence LeftShore();
  eng::Task<> Pause(float duration);
  bool Near(int point) const;
  // A jump (or a walk from afar) takes longer than what may be left of a shore pause, and a raft that set
  // off under a hero on the way dropped it in the water: the raft holds still while the hero heads for
  // its deck and until the hero stands on it, then carries the hero as one who walked aboard in time.
  bool HoldForBoardingHero();
  bool HeroWaitsAtLanding() const;
  bool HeadsForDeck(const HeroStateManager& hero) const;
  bool StandsOnDeck(const HeroStateManager& hero) const;
  void Target(int point);
  HeroStateManager* Hero();

  eng::SequenceHandle shore_;
  int targetIndex_ = -1;
  // The hero went ashore since the raft last delivered it: the far shore's blocker stays up.
  bool shoreEntered_ = false;
  bool waitingForHero_ = false;  // a hold is on (logged once)
  bool boarding_ = false;         // the hero headed for the deck and has not settled on it yet
  float settleTimer_ = 0;
};

}  // namespace beehive
