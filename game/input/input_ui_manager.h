#pragma once
// Ties an input settings asset to an on-screen panel: the panel follows the asset's panel state, and
// each map change is traced. Listens only while enabled. The asset is handed over in code (it is not a
// scene object); without one, or without a panel, nothing happens.
#include "engine/core/registry.h"
#include "game/input/input_reader_so.h"

namespace beehive {

class InputUIManager : public eng::Behaviour {
  ENG_BEHAVIOUR(InputUIManager)
 public:
  InputReaderSO* inputReader = nullptr;
  eng::Ref<eng::Object> uiPanel;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void OnEnable() override;
  void OnDisable() override;
  void UpdatePanel(bool isActive);
  void UpdateActionMapUI(ActionMapType actionMapType);

 private:
  // The asset listened to, so a disable after the field changed still lets go of the right one.
  InputReaderSO* listened_ = nullptr;
  eng::Connection panelChanged_;
  eng::Connection mapChanged_;
};

}  // namespace beehive
