#pragma once
// The variants of one sound, as clip names; a play picks one of them at random.
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace beehive {

struct SoundList {
  std::string name;                 // a label for the authors only
  std::vector<std::string> sounds;  // clip names, found in the world's clip library

  const std::vector<std::string>& Sounds() const { return sounds; }

  static void Declare(eng::FieldTable<SoundList>& t) {
    t.Add("name", &SoundList::name);
    t.Add("sounds", &SoundList::sounds);
  }
};

}  // namespace beehive
