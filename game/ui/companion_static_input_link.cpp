// The control icons ask the same question as the interactives input: is the companion parked by the
// story? The companion input answers it for both.
#include "game/input/interactives_input_links.h"
#include "game/ui/control_activators.h"

namespace beehive {
namespace {

[[maybe_unused]] const bool kInstalled = [] {
  ControlActivators::isCompanionStatic = [] { return InteractivesInputLinks::CompanionStatic(); };
  return true;
}();

}  // namespace
}  // namespace beehive
