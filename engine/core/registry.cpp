/*
 * Owns the type records, keyed by name, for the whole run.
 */
#include "engine/core/registry.h"

namespace eng {

// Built on first use, because ENG_REGISTER calls it during static initialisation, whose order
// across source files is not fixed.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

const TypeInfo& TypeRegistry::Register(std::unique_ptr<TypeInfo> info) {
  auto& slot = types_[info->name];
  slot = std::move(info);
  // Records live on the heap, so this reference survives registrations of other names.
  return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types_) out.push_back(t.get());
  return out;
}

void TypeRegistry::ResetStatics() const {
  for (auto& [n, t] : types_)
    for (auto& s : t->statics.Items()) s.reset();
}

}  // namespace eng
