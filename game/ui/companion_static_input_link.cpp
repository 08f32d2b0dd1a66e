// The interactives input asks the same question as the control icons: is the companion parked by the
// story? Whoever answers it for the icons (the companion's manager) answers it for the input too.
#include "game/input/interactives_input_links.h"
#include "game/ui/control_activators.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  InteractivesInputLinks::isCompanionStatic = [] {
    return ControlActivators::isCompanionStatic && ControlActivators::isCompanionStatic();
  };
  return true;
}();

}  // namespace
}  // namespace beehive
