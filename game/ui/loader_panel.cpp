#include "game/ui/loader_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace beehive {

ENG_REGISTER(LoaderPanel)

void LoaderPanel::Track(std::shared_ptr<eng::AsyncOperation> op) { tracked_ = op; }

float LoaderPanel::TrackedProgress() {
  auto op = tracked_.lock();
  if (!op) return 0;
  if (op->isDone()) return 1;
  return std::clamp(op->progress() / 0.9f, 0.f, 1.f);
}

void LoaderPanel::OnEnable() {
  // Each showing starts from an empty bar.
  progress = 0;
  Show();
}

void LoaderPanel::Update() {
  // Real time: the loader keeps moving even while the game is paused.
  const float dt = world().time.unscaledDeltaTime;
  const float target = TrackedProgress();
  if (target < progress) progress = target;  // a new load began
  else progress = std::min(target, progress + fillSpeed * dt);
  if (spinner) spinner->SetLocalRotation(spinner->localRotation() - spinnerSpeed * dt);
  Show();
}

void LoaderPanel::Show() {
  // Before a load is under way there is no progress to tell: the spinner alone says "busy".
  const bool loading = !tracked_.expired();
  if (fill) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = progress;
    if (eng::Object* bar = fill->object().parent(); bar && bar != &object()) bar->SetActive(loading);
  }
  if (label) {
    if (!loading) {
      label->text = "Loading...";
      return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Loading %d%%", static_cast<int>(progress * 100.f + 0.5f));
    label->text = text;
  }
}

}  // namespace beehive
