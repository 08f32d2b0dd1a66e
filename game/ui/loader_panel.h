#pragma once
// The loader screen: a progress bar that follows the scene load under way and a spinner that keeps
// turning, so the player sees the game is working even while nothing reports progress.
#include <memory>

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
class AsyncOperation;
}

namespace beehive {

class LoaderPanel : public eng::Behaviour {
  ENG_BEHAVIOUR(LoaderPanel)
 public:
  eng::Ref<eng::RectTransform> fill;  // stretched from the left edge by the shown progress
  eng::Ref<eng::Object> spinner;
  eng::Ref<eng::Text> label;
  float fillSpeed = 1.5f;      // progress per second the bar may gain
  float spinnerSpeed = 180.f;  // degrees per second
  float progress = 0;          // shown, 0..1

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("fill", &LoaderPanel::fill);
    t.Add("spinner", &LoaderPanel::spinner);
    t.Add("label", &LoaderPanel::label);
    t.Add("fillSpeed", &LoaderPanel::fillSpeed);
    t.Add("spinnerSpeed", &LoaderPanel::spinnerSpeed);
  }

  // The load whose progress every loader panel shows from now on.
  static void Track(std::shared_ptr<eng::AsyncOperation> op);
  // Progress of the tracked load, 0..1 (0.9 of the engine's scale counts as loaded).
  static float TrackedProgress();

  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  static inline std::weak_ptr<eng::AsyncOperation> tracked_;
};

}  // namespace beehive
