#pragma once
// An escalator's saved record, on its root object beside the escalator controller: where the moving
// platform stands, the walk and jump permissions and the activator's switch state. Saved data for its
// id is applied back to the platform, its hero trigger and its activator.
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace beehive {

class HeroPlatformTrigger;

class Platform : public eng::Behaviour {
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
  void UpdateEscalatorPlatformData(int platformId, eng::Vec3 currentLocationPoint, bool isWalkAllowed,
                                   bool isJumpAllowed, bool escalatorSwitchStatus);
};

}  // namespace beehive
