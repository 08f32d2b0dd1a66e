/*
 * Defines the hero's record and its file wrapper, both listing their fields by key for a visitor.
 */
#pragma once
// The hero file: "/hero_save.save".
#include "engine/core/math.h"

namespace beehive {

struct HeroSaveData {
  eng::Vec3 Position;
  // False by default, so a record nobody filled does not claim a level crossing.
  bool isEnteringNewLevel = false;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("Position", s.Position);
    v("isEnteringNewLevel", s.isEnteringNewLevel);
  }
  bool operator==(const HeroSaveData&) const = default;
};

struct SaveHeroData {
  HeroSaveData HeroData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("HeroData", s.HeroData);
  }
  bool operator==(const SaveHeroData&) const = default;
};

}  // namespace beehive
