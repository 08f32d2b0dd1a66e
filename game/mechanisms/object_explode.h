#pragma once
// An object that bursts: after an optional delay it leaves an effect and a sound behind and hides; with
// automatic restore it comes back where it stood on the first frame, after the spinning wheel above it
// has turned back (or after its own restore time when there is no wheel). It sits above the object it
// hides: hiding its own object would end its restore with it.
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;

class ObjectExplode : public eng::Behaviour {
  ENG_BEHAVIOUR(ObjectExplode)
 public:
  eng::TemplateRef explosionVFX;  // optional
  eng::Ref<eng::Object> objectToExplode;
  bool shouldExplode = true;
  bool shouldPlaySFX = true;
  bool shouldAutoRestore = false;
  float delayBeforeExplosion = 0;
  float timeToRestore = 1.0f;  // when no spinning wheel is found
  MiscSFX sfxName = MiscSFX{};
  float volume = 1.0f;
  float pitch = 1.0f;
  eng::Vec3 objectToExplodeInitialPosition;
  eng::Ref<SFXManager> sfxManager;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  // Restarts the explosion (a second call while one runs starts over).
  void ExplodeObject();
  bool IsExploding() const { return sequence_.IsRunning(); }

 private:
  eng::Sequence ExplodeSequence();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
