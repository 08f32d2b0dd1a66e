#pragma once
// A named float a renderer's look reads (for example "_Offset", a scrolling texture offset).
#include <string>

#include "engine/core/fields.h"

namespace eng {

struct MaterialFloat {
  std::string name;
  float value = 0;
  static void Declare(FieldTable<MaterialFloat>& t) {
    t.Add("name", &MaterialFloat::name);
    t.Add("value", &MaterialFloat::value);
  }
};

}  // namespace eng
