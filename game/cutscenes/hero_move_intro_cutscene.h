#pragma once
// The intro's portal: a body of the chosen layer that walks in is moved to a point (or just waits) and
// then disappears, with an optional sound.
#include "engine/core/registry.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class HeroMoveIntroCutscene : public eng::Behaviour {
  ENG_BEHAVIOUR(HeroMoveIntroCutscene)
 public:
  int exitingObjectLayer = 0;  // a mask naming one layer
  bool doActionsWithExitingObject = false;
  eng::Ref<eng::Object> moveExitingObjectTo;
  float deactivateCollidingObjectAfter = 2.0f;
  bool playSfx = false;
  PuzzleActionsSFX sfxName = static_cast<PuzzleActionsSFX>(0);
  float volume = 1;
  float pitch = 1;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace beehive
