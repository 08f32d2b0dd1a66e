/*
 * Defines the records that make up one level's save: five parts and a container that holds them.
 * Each type lists its fields through Members, which hands a visitor a name and a reference per
 * field, so different visitors can share one list. Members does not recurse by itself: the
 * container passes whole parts, and the visitor decides how to go into them.
 */
#pragma once
// The beehive shaft conveyor level file: "/lvl_beehiveShaftConveyorLvl_save.save".
#include "engine/core/math.h"

namespace beehive {

struct FishData {
  bool isFishPuzzleSolved = false;
  eng::Vec3 fishPosition;
  float fishMass = 0;

  // Self is deduced, so the same function takes a const record for reading and a mutable one for
  // changing.
  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("isFishPuzzleSolved", s.isFishPuzzleSolved);
    v("fishPosition", s.fishPosition);
    v("fishMass", s.fishMass);
  }
  // Compares member by member, so a new field joins the comparison by itself but must be added to
  // Members by hand.
  bool operator==(const FishData&) const = default;
};

struct BeehiveShaftToggleSwitchData {
  bool isActivatorEnabled = false;
  bool isSwitchToggled = false;
  bool isBeeReleased = false;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("isActivatorEnabled", s.isActivatorEnabled);
    v("isSwitchToggled", s.isSwitchToggled);
    v("isBeeReleased", s.isBeeReleased);
  }
  bool operator==(const BeehiveShaftToggleSwitchData&) const = default;
};

struct VezuvizaData {
  eng::Vec3 vezuvizaPosition;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("vezuvizaPosition", s.vezuvizaPosition);
  }
  bool operator==(const VezuvizaData&) const = default;
};

struct BeehiveConveyorData {
  int switchActivatorID = 0;
  bool isSwitchActivatorGroundActive = false;
  bool isActivatorPlaced = false;
  bool isConveyorActivated = false;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("switchActivatorID", s.switchActivatorID);
    v("isSwitchActivatorGroundActive", s.isSwitchActivatorGroundActive);
    v("isActivatorPlaced", s.isActivatorPlaced);
    v("isConveyorActivated", s.isConveyorActivated);
  }
  bool operator==(const BeehiveConveyorData&) const = default;
};

struct BeehiveEscalatorData {
  // The lever's manager saves it normalised, so -90 degrees is written as 270.
  float switchActivatorRotation = 0;
  eng::Vec3 escalatorPlatformPosition;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("switchActivatorRotation", s.switchActivatorRotation);
    v("escalatorPlatformPosition", s.escalatorPlatformPosition);
  }
  bool operator==(const BeehiveEscalatorData&) const = default;
};

struct SaveBeehiveShaftConveyorData {
  // The member shares its type's name and hides it inside the struct, so the type needs the
  // beehive:: qualifier.
  beehive::FishData FishData;
  beehive::BeehiveShaftToggleSwitchData BeehiveShaftToggleSwitchData;
  beehive::VezuvizaData VezuvizaData;
  beehive::BeehiveConveyorData BeehiveConveyorData;
  beehive::BeehiveEscalatorData BeehiveEscalatorData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("FishData", s.FishData);
    v("BeehiveShaftToggleSwitchData", s.BeehiveShaftToggleSwitchData);
    v("VezuvizaData", s.VezuvizaData);
    v("BeehiveConveyorData", s.BeehiveConveyorData);
    v("BeehiveEscalatorData", s.BeehiveEscalatorData);
  }
  bool operator==(const SaveBeehiveShaftConveyorData&) const = default;
};

}  // namespace beehive
