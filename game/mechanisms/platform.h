#pragma once
// An escalator's saved record, on its root object beside the escalator controller: where the moving
// platform stands, the walk and jump permissions and the activator's switch state. Saved data for its
// id is applied back to the platform, its hero trigger and its activator. The escalator platform save
// manager reads it as a SavedEscalatorPlatform.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "game/persistence/saved_escalator_platform.h"

namespace beehive {

class HeroPlatformTrigger;

class Platform : public eng::Behaviour, public SavedEscalatorPlatform {
  ENG_BEHAVIOUR(Platform)
 public:
  int id = 0;
  eng::Vec3 currentLocationPoint;
  bool isWalkAllowed = false;
  bool isJumpAllowed = false;
  bool escalatorSwitchStatus = false;
  eng::Ref<HeroPlatformTrigger> heroPlatformTrigger;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Awake() override;
  EscalatorPlatformData SavedPlatformData() const override {
    return {id, currentLocationPoint, isWalkAllowed, isJumpAllowed, escalatorSwitchStatus};
  }
  void UpdateEscalatorPlatformData(int platformId, eng::Vec3 currentLocationPoint, bool isWalkAllowed,
                                   bool isJumpAllowed, bool escalatorSwitchStatus);
};

}  // namespace beehive
