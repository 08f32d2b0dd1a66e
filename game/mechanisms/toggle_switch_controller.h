#pragma once
// The switch that frees the captive companion: it works once its activator piece has been placed and
// the fish puzzle is solved; then it flips, the bee is let out and called back to the hero, the fly
// area around the jar goes, and the switch bursts.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class CompanionBeeController;
class CompanionManager;

class ToggleSwitchController : public eng::Behaviour {
  ENG_BEHAVIOUR(ToggleSwitchController)
 public:
  eng::Ref<eng::Object> switchActivator;  // carries a SwitchActivatorController
  eng::Ref<eng::Object> toggleSwitch;     // carries an InGameBtn and an animator with the bool "ToggleOn"
  eng::Ref<eng::Object> flyCollider;
  bool isActivatorEnabled = false;
  bool isSwitchToggled = false;
  static inline bool isBeeReleased = false;
  eng::Ref<CompanionBeeController> companionBee;
  eng::Ref<CompanionManager> companionManager;

  static constexpr float kExplodeAfter = 0.5f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareStatics(eng::StaticTable& t) { t.Add("isBeeReleased", &isBeeReleased); }

  void Start() override;
  void ActivateSwitch(int id);
  void ReleaseCompanion(int switchId);
  bool IsReleasing() const { return release_.IsRunning(); }

 private:
  void FindCompanion();
  eng::Sequence Release();
  eng::SequenceHandle release_;
};

}  // namespace beehive
