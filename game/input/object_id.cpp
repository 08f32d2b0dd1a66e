/*
 * Reads a behaviour's integer "id" without knowing its class: the declared field writes itself
 * into a scratch JSON document, and the number is read back from there.
 */
#include "game/input/object_id.h"

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace beehive {

std::optional<int> ObjectId(const eng::Object& object, std::string_view typeName) {
  for (const auto& b : object.behaviours()) {
    const eng::TypeInfo& type = b->Type();
    if (type.name != typeName) continue;
    const auto* field = type.fields.Find("id");
    // The first behaviour of the type decides: if it has no "id" field, or one that does not read
    // as an integer, the result is none and later behaviours are not tried.
    if (!field) return std::nullopt;
    eng::JsonDoc doc;
    eng::WriteContext context;
    field->write(*b, doc.RootOut(), context);
    int id = 0;
    if (!doc.Root().GetInt(id)) return std::nullopt;
    return id;
  }
  return std::nullopt;
}

std::optional<int> ObjectIdInParents(const eng::Object& object, std::string_view typeName) {
  // Starts at the object itself, so the nearest id wins over one higher up; a level without a
  // readable id is passed over.
  for (const eng::Object* o = &object; o; o = o->parent())
    if (auto id = ObjectId(*o, typeName)) return id;
  return std::nullopt;
}

}  // namespace beehive
