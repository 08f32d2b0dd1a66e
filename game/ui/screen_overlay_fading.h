#pragma once
// Fades the full-screen dark panel in and out. The end of every fade opens game interaction when the
// panel ended fully transparent and closes it otherwise.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/ui/canvas_group.h"

namespace beehive {

class ScreenOverlayFading : public eng::Behaviour {
  ENG_BEHAVIOUR(ScreenOverlayFading)
 public:
  eng::Ref<eng::CanvasGroup> canvasGroup;
  float fadeDuration = 3.0f;
  float fadeOutTo = 1.0f;
  bool fadeIn = false;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("canvasGroup", &ScreenOverlayFading::canvasGroup);
    t.Add("fadeDuration", &ScreenOverlayFading::fadeDuration);
    t.Add("fadeOutTo", &ScreenOverlayFading::fadeOutTo);
    t.Add("fadeIn", &ScreenOverlayFading::fadeIn);
  }

  void Start() override;

  // Both stop the running fade and start from the panel's current opacity.
  void FadeIn();
  void FadeOut();
  eng::Sequence FadeCanvasGroup(eng::Ref<eng::CanvasGroup> cg, float start, float end, float duration);

  bool IsFading() const { return fade_.IsRunning(); }
  float CurrentAlpha() const { return canvasGroup ? canvasGroup->alpha : 0.f; }
  std::string StateName() const override { return fade_.IsRunning() ? "Fading" : "Idle"; }

 private:
  void StartFade(float end);
  eng::SequenceHandle fade_;
  bool warnedNoGroup_ = false;
};

}  // namespace beehive
