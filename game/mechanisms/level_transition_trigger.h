#pragma once
// A level exit: when the leaving object (by layer) enters, it shuts the way back, optionally moves or
// hides the object, plays the portal or exit sound, fades screen and music out and loads the level
// scene manager's next scene. The hero file is saved first, so the leaving flag the hero carries
// reaches the next level (which places an arriving hero at its arrival point).
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"
#include "game/core/scene_field.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class SFXManager;

class LevelTransitionTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(LevelTransitionTrigger)
 public:
  int exitingObjectLayer = 0;
  eng::Ref<eng::Object> exitBlocker;
  bool doActionsWithExitingObject = false;
  bool deactivateCollidingObject = false;
  float deactivateCollidingObjectAfter = 0;
  eng::Ref<eng::Object> moveExitingObjectTo;
  bool isReturningToMainMenu = false;
  // Where a way back leads; unset, the portal goes on to the level manager's next level.
  SceneField levelScene;
  bool isHerePortal = false;
  eng::Ref<eng::Object> portal;
  MiscSFX portalSfxName = MiscSFX::ObjectExplode;
  float portalSfxVolume = 1.0f;
  float portalSfxPitch = 1.0f;
  bool playSfx = false;
  PuzzleActionsSFX sfxName = PuzzleActionsSFX::PuzzleItemPops;
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // The one-layer mask test shared by the level triggers.
  static bool PassesLayerTest(const eng::Object& o, int layerMask);

 private:
  eng::Sequence LeavingSequence(eng::Ref<eng::Object> leaving);
  void Arrived(eng::Ref<eng::Object> leaving);
  eng::Sequence ChangeLevel(SceneField next);
  eng::SequenceHandle leaving_;
  eng::SequenceHandle change_;
};

}  // namespace beehive
