#pragma once
// The cog's slot by the conveyor switch: the activator arriving on its layer is taken as placed; it
// snaps in, the slot clicks and the cog's resting place on the ground goes.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class ConveyorController;
class SFXManager;

class ConveyorSwitchActivatorTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ConveyorSwitchActivatorTrigger)
 public:
  int switchActivatorLayerMask = 0;
  eng::Ref<ConveyorController> conveyorController;
  MechSFX toggleSwitchSlotActivatedSfxName = MechSFX::ToggleSwitchSlotActivated;
  float toggleSwitchSlotActivatedSfxVolume = 1;
  float toggleSwitchSlotActivatedSfxPitch = 1;
  eng::Ref<SFXManager> sfxManager;

  // The drawing order of an activator sitting in its slot.
  static constexpr int kPlacedSortingOrder = 31;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
