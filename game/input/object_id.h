#pragma once
// The id card of a touched object: the integer "id" field of a behaviour named by its type, read
// through the behaviour's declared fields, so the input needs none of the classes that carry ids.
#include <optional>
#include <string_view>

namespace eng {
class Object;
}

namespace beehive {

// The id of the first enabled-or-not behaviour of that type on the object; none without one.
std::optional<int> ObjectId(const eng::Object& object, std::string_view typeName);
// The same, searched on the object and then up its parents.
std::optional<int> ObjectIdInParents(const eng::Object& object, std::string_view typeName);

}  // namespace beehive
