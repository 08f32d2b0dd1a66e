#pragma once
// Aims a virtual camera at the hero the level spawned.
#include "engine/core/registry.h"

namespace eng {
class VirtualCamera;
}

namespace beehive {

class CameraFollowHero : public eng::Behaviour {
  ENG_BEHAVIOUR(CameraFollowHero)
 public:
  eng::Ref<eng::VirtualCamera> followCamera;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  // Aims once the level's hero exists; false (with a warning) when there is none.
  bool AimAtHero();
};

}  // namespace beehive
