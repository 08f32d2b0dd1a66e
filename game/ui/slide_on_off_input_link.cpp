// Lets the interactives input start and stop a spinning wheel's slide animation.
#include "engine/core/object.h"
#include "game/input/interactives_input_links.h"
#include "game/ui/slide_on_off_animation_controller.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  InteractivesInputLinks::slideAnimation = [](eng::Object& o, bool start) {
    auto* slide = o.GetBehaviour<SlideOnOffAnimationController>();
    if (!slide) return false;
    if (start) slide->StartAnimation();
    else slide->StopAnimation();
    return true;
  };
  return true;
}();

}  // namespace
}  // namespace beehive
