#include "game/ui/screen_overlay_fading.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(ScreenOverlayFading)

void ScreenOverlayFading::Start() {
  if (fadeIn) FadeIn();
  else FadeOut();
}

void ScreenOverlayFading::FadeIn() { StartFade(0.f); }

void ScreenOverlayFading::FadeOut() { StartFade(fadeOutTo); }

void ScreenOverlayFading::StartFade(float end) {
  if (!canvasGroup && !warnedNoGroup_) {
    // The timing and the interaction gate still work, so the game is never left locked.
    eng::log::Warning("ScreenOverlayFading on '" + object().Path() + "': canvasGroup is not set");
    warnedNoGroup_ = true;
  }
  if (!object().activeInHierarchy()) {
    eng::log::Warning("ScreenOverlayFading on '" + object().Path() + "': cannot fade while inactive");
    return;
  }
  fade_.Start(this, FadeCanvasGroup(canvasGroup, CurrentAlpha(), end, fadeDuration));
}

eng::Sequence ScreenOverlayFading::FadeCanvasGroup(eng::Ref<eng::CanvasGroup> cg, float start, float end,
                                                   float duration) {
  float elapsed = 0;
  // The length is read at every check, so a caller may shorten a fade that is under way.
  while (elapsed < fadeDuration) {
    elapsed += world().time.deltaTime;
    float t = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    if (cg) cg->alpha = start + t * (end - start);
    co_await eng::NextFrame();
  }
  if (cg) cg->alpha = end;
  if (bool* allowed = services::GameInteractionAllowed()) *allowed = (end == 0.f);
}

}  // namespace beehive
