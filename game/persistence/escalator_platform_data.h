#pragma once
// One escalator's state as the escalator platform save manager copies it; no save file carries it.
#include "engine/core/math.h"

namespace beehive {

struct EscalatorPlatformData {
  int platformID = 0;
  eng::Vec3 currentLocationPoint;
  bool isWalkAllowed = false;
  bool isJumpAllowed = false;
  bool escalatorSwitchStatus = false;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("platformID", s.platformID);
    v("currentLocationPoint", s.currentLocationPoint);
    v("isWalkAllowed", s.isWalkAllowed);
    v("isJumpAllowed", s.isJumpAllowed);
    v("escalatorSwitchStatus", s.escalatorSwitchStatus);
  }
  bool operator==(const EscalatorPlatformData&) const = default;
};

}  // namespace beehive
