#pragma once
// The call buttons of an escalator's top and bottom stations: a tapped button away from where the
// escalator stands sends it a switch, which brings it to that station.
#include "engine/core/registry.h"

namespace beehive {

class EscalatorTopBottomController;

class EscalatorRunSwitchController : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorRunSwitchController)
 public:
  // A button closer than this to the platform (in height) counts as the escalator's own station.
  static constexpr float kAtStation = 2.0f;

  eng::Ref<eng::Object> escalatorSwitchBtnTop;
  eng::Ref<eng::Object> escalatorSwitchBtnBtm;
  eng::Ref<EscalatorTopBottomController> escalatorTopBottomController;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void RestorePositions(int id);
};

}  // namespace beehive
