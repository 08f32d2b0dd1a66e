/*
 * Describes the saved companion and the container it is stored in. Members passes each field with
 * its name to a visitor, and the container passes the whole companion as one named part.
 */
#pragma once
// The companion file: "/companion_save.save".
#include <string>

#include "engine/core/math.h"

namespace beehive {

struct CompanionData {
  int companionID = 0;
  std::string companionName;
  bool isActive = false;
  bool isWithHero = false;
  bool isStatic = false;
  eng::Vec3 currentPosition;

  // A field left out here still counts in operator== but never reaches a visitor.
  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("companionID", s.companionID);
    v("companionName", s.companionName);
    v("isActive", s.isActive);
    v("isWithHero", s.isWithHero);
    v("isStatic", s.isStatic);
    v("currentPosition", s.currentPosition);
  }
  bool operator==(const CompanionData&) const = default;
};

struct SaveCompanionData {
  beehive::CompanionData CompanionData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("CompanionData", s.CompanionData);
  }
  bool operator==(const SaveCompanionData&) const = default;
};

}  // namespace beehive
