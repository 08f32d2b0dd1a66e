#pragma once
// The "continue" button of an information popup: lifts the dimming, closes the popup and hides it.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class ScreenOverlayFading;
class InfoPopup;

class UIButtonActionBehaviour : public eng::Behaviour {
  ENG_BEHAVIOUR(UIButtonActionBehaviour)
 public:
  eng::Ref<ScreenOverlayFading> canvasOverlay;
  eng::Ref<InfoPopup> infoPopup;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void HidePopup();

 private:
  eng::Sequence Hide();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
