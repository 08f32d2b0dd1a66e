#pragma once
// The display name of a behaviour type, for log lines.
#include <string>
#include <typeinfo>

#include "engine/core/registry.h"

namespace beehive {

template <class T>
std::string BehaviourTypeName() {
  if constexpr (requires { T::StaticType(); })
    return T::StaticType().name;
  else
    return typeid(T).name();
}

}  // namespace beehive
