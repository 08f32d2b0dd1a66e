#pragma once
// Opens an information popup half a second after its button, over a dimmed but visible game.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class ScreenOverlayFading;
class InfoPopup;

class DisplayPopup : public eng::Behaviour {
  ENG_BEHAVIOUR(DisplayPopup)
 public:
  eng::Ref<ScreenOverlayFading> screenOverlayCanvas;
  eng::Ref<InfoPopup> infoPopup;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void OpenPopup();

 private:
  eng::Sequence Open();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
