/*
 * Keeps one shared table from action names to handlers; running a bound action looks up its name,
 * then its target, and logs a warning if either is missing.
 */
#include "engine/ui/ui_actions.h"

#include <map>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng {
namespace {
// The static local is built on first use, so registering during start-up doesn't depend on
// initialisation order between source files.
std::map<std::string, UiActions::Handler>& Table() {
  // Showing and hiding an object is every scene's own business: no behaviour needed for it.
  static std::map<std::string, UiActions::Handler> t = {
      {"Object.Show", [](Object& o, const std::string&) { o.SetActive(true); }},
      {"Object.Hide", [](Object& o, const std::string&) { o.SetActive(false); }},
  };
  return t;
}
}  // namespace

// Registering a name again replaces its handler, built-in ones included.
void UiActions::Register(const std::string& name, Handler h) { Table()[name] = std::move(h); }
bool UiActions::Has(const std::string& name) { return Table().count(name) > 0; }

void UiActions::Run(const UiAction& a, const std::string& who) {
  auto it = Table().find(a.action);
  if (it == Table().end()) {
    log::Warning(who + ": action \"" + a.action + "\" is not registered");
    return;
  }
  Object* target = a.target.get();
  if (!target) {
    log::Warning(who + ": action \"" + a.action + "\" has no target");
    return;
  }
  it->second(*target, a.argument);
}

}  // namespace eng
