#pragma once
// Where the companion stands in the story: active or not, with the hero or away, parked or free; and
// the call back that carries it to the hero's companion slot. The companion's save record is written
// from these flags and played back into them through the event hub.
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tween/tween.h"

namespace beehive {

class HeroStateManager;

class CompanionManager : public eng::Behaviour {
  ENG_BEHAVIOUR(CompanionManager)
 public:
  int companionID = 0;
  bool isCompanionActive = false;
  bool isCompanionWithHero = false;
  // Parked by the story: no taps, no call back.
  bool isCompanionStatic = false;
  eng::Ref<HeroStateManager> heroStateManager;

  // The companion input's isCompanionActionsAllowed, written by the call back; installed by the
  // companion input (a level without one has nothing to switch off).
  static inline std::function<void(bool)> setCompanionActionsAllowed;
  // How long a call back waits before the bee sets off, and how long the flight to the slot takes.
  static constexpr float kReturnDelay = 0.5f;
  static constexpr float kReturnDuration = 1.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Applies a loaded record when the id is this companion's.
  void CompanionDataUpdate(int id, const std::string& companionName, bool isActive, bool isWithHero, bool isStatic,
                           eng::Vec3 companionCurrentPosition);
  // Calls the companion back: taps off, with the hero, and after a short wait it flies to the slot.
  void ReturnCompanionToHero();
  // Makes the companion a child of the hero's companion slot, where it stands.
  void AttachCompanionToHero();
  // Frees the companion from any parent, where it stands, and from the hero.
  void DetachCompanionFromHero();

  // Flies the companion from where it stands to the slot over duration seconds, following the slot if
  // the hero walks on meanwhile, so it lands on the seat (quadratic ease in and out).
  static eng::Tween TweenToSlot(eng::Object& companion, eng::Object& slot, float duration);

  // The companion most recently created that still exists (levels have one), or nullptr.
  static CompanionManager* Current() { return current_.get(); }

  // A call back is waiting or flying to the slot.
  bool IsReturning() const { return returnSequence_.IsRunning(); }
  std::string StateName() const override;

 private:
  eng::Sequence ReturnSequence();
  HeroStateManager* Hero();
  eng::Object* Slot();

  static inline eng::Ref<CompanionManager> current_;
  eng::SequenceHandle returnSequence_;
  eng::Tween returnTween_;
};

}  // namespace beehive
