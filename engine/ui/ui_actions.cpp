#include "engine/ui/ui_actions.h"

#include <map>

#include "engine/core/object.h"
#include "engine/log/log.h"

namespace eng {
namespace {
std::map<std::string, UiActions::Handler>& Table() {
  static std::map<std::string, UiActions::Handler> t;
  return t;
}
}  // namespace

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
