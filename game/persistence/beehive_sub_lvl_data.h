#pragma once
// The beehive sub-level file: "/lvl_beehiveSubLvl_save.save". It holds the log raft: its id, its body
// type, whether it has delivered the hero, and where it floats.
#include "engine/core/math.h"

namespace beehive {

struct BeehiveLogData {
  // No log saved yet: matches no log, so a record its manager never filled changes nothing.
  static constexpr int kNoLog = -1;
  // logRBType values, in the engine's body type order.
  static constexpr int kDynamic = 0, kKinematic = 1, kStatic = 2;

  int logID = kNoLog;
  int logRBType = kKinematic;
  bool isHeroArrived = false;
  eng::Vec3 logPosition;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("logID", s.logID);
    v("logRBType", s.logRBType);
    v("isHeroArrived", s.isHeroArrived);
    v("logPosition", s.logPosition);
  }
  bool operator==(const BeehiveLogData&) const = default;
};

struct SaveBeehiveSubLvlData {
  beehive::BeehiveLogData BeehiveLogData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("BeehiveLogData", s.BeehiveLogData);
  }
  bool operator==(const SaveBeehiveSubLvlData&) const = default;
};

}  // namespace beehive
