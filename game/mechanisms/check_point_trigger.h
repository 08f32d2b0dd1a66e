#pragma once
// A check point: when the hero enters it plays its sound and saves the hero, companion (when the level
// has one), game, control panel and level files in that order as one background write, then flashes
// its sign. The first file that cannot be written ends the saving there (logged, naming the file).
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/task.h"
#include "game/audio/sfx_categories.h"
#include "game/persistence/save_type.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class SFXManager;

class CheckPointTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(CheckPointTrigger)
 public:
  eng::Ref<eng::Object> saveSign;
  SaveType sceneDataToSave = SaveType::Hero;
  MiscSFX checkPointSfxName = MiscSFX::ObjectExplode;
  float checkPointSfxVolume = 1.0f;
  float checkPointSfxPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  eng::Task<> SaveSequence();
  eng::Sequence SignSequence();
  // The last save sequence started (tests wait on it).
  const eng::Task<>& lastSave() const { return lastSave_; }

 private:
  eng::Task<> lastSave_;
  eng::SequenceHandle sign_;
};

}  // namespace beehive
