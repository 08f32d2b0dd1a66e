#pragma once
// Under the honey tap: a jar riding in gets filled: the honey chunk pours, the belt pauses for a second
// and then runs again only if it is still switched on.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace eng {
class Animator;
class SurfaceEffector2D;
}  // namespace eng

namespace beehive {

class ConveyorController;
class SFXManager;

class ActivateJarFillingTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(ActivateJarFillingTrigger)
 public:
  eng::Ref<eng::Object> honeyChunk;
  eng::Ref<eng::Object> conveyorBelt;
  eng::Ref<ConveyorController> conveyorController;
  BeehiveConveyorJarSFX honeyDropsInJarSfxName = BeehiveConveyorJarSFX::HoneyDropsInJar;
  float honeyDropsInJarSfxVolume = 1;
  float honeyDropsInJarSfxPitch = 1;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::SurfaceEffector2D> surfaceEffector;
  eng::Ref<SFXManager> sfxManager;

  // The pause: the sound after the first wait, the belt back after the second.
  static constexpr float kPourDelay = 0.3f;
  static constexpr float kFillTime = 0.7f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  bool IsPausing() const { return pause_.IsRunning(); }

 private:
  eng::Sequence PauseBelt();
  eng::SequenceHandle pause_;
};

}  // namespace beehive
