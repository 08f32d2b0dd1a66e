/*
 * Holds the saved state of the honey drag puzzle and the gate puzzle, joined in one top-level
 * struct. Each struct's Members passes its fields with their keys to a visitor, and nested structs
 * are passed whole.
 */
#pragma once
// The beehive beginning level file: "/lvl_beehiveBeginningLvl_save.save".
#include "engine/core/math.h"

namespace beehive {

struct HoneyDragPuzzleData {
  eng::Vec3 puzzleKeyPosition;
  bool isDragPuzzleLeftClickBarrierActive = false;
  bool isKeyOnActivator = false;

  // Self is deduced, so one list serves const and mutable objects alike. A new field has to be
  // added here too, or visitors will not see it.
  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("puzzleKeyPosition", s.puzzleKeyPosition);
    v("isDragPuzzleLeftClickBarrierActive", s.isDragPuzzleLeftClickBarrierActive);
    v("isKeyOnActivator", s.isKeyOnActivator);
  }
  bool operator==(const HoneyDragPuzzleData&) const = default;
};

struct BeehiveGatePuzzleData {
  bool isGatePuzzleSolved = false;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("isGatePuzzleSolved", s.isGatePuzzleSolved);
  }
  bool operator==(const BeehiveGatePuzzleData&) const = default;
};

struct SaveBeehiveBeginningData {
  // The member bears its type's name, hence the beehive:: in front of the type.
  beehive::HoneyDragPuzzleData HoneyDragPuzzleData;
  beehive::BeehiveGatePuzzleData BeehiveGatePuzzleData;

  template <class Self, class V>
  static void Members(Self& s, V& v) {
    v("HoneyDragPuzzleData", s.HoneyDragPuzzleData);
    v("BeehiveGatePuzzleData", s.BeehiveGatePuzzleData);
  }
  bool operator==(const SaveBeehiveBeginningData&) const = default;
};

}  // namespace beehive
