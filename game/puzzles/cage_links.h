#pragma once
// What the hero's cage calls on parts built on top of the puzzles (the exploding objects are
// mechanisms): the part installs its entry when it is linked in. Unset: the cage cannot burst.
#include <functional>

namespace eng {
class Object;
}

namespace beehive {

class CageLinks {
 public:
  // The object's ObjectExplode.ExplodeObject(); false when the object has none.
  static inline std::function<bool(eng::Object& cage)> explodeObject;
};

}  // namespace beehive
