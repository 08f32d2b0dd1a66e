#pragma once
// Click feedback for one object id: when a secondary click on that id is announced, its click sound
// plays (not restarted while it still plays) and a copy of its click effect appears at the point.
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {
class AudioSource;
}

namespace beehive {

class SecondaryClickController : public eng::Behaviour {
  ENG_BEHAVIOUR(SecondaryClickController)
 public:
  int id = 0;
  eng::TemplateRef clickVfx;
  eng::Ref<eng::AudioSource> sfxSecondaryClick;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void SecondaryClick(int id, eng::Vec3 touchPostion);
};

}  // namespace beehive
