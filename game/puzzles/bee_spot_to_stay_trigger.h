#pragma once
// A jar spot where the companion bee stays: the bee flying in rolls into the jar and is parked there,
// and control goes back to the hero; a bee that leaves the spot is free again.
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;
class CompanionManager;

class BeeSpotToStayTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(BeeSpotToStayTrigger)
 public:
  int companionLayerMask = 0;  // one layer
  eng::Ref<eng::Object> jarEmpty;
  eng::Ref<eng::Object> jarFilled;        // optional
  eng::Ref<eng::Object> vfxBeeActivates;  // optional; carries a particle effect
  bool disableControlsTopPanel = false;
  RovedSFX rovedSfxName = RovedSFX::Fly;
  float volume = 1.0f;
  float pitch = 1.0f;
  // Taken on the first frame (again on use, as the level may create the companion later).
  eng::Ref<CompanionManager> companionManager;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<eng::Object> beeTransform;  // the bee that came in

  static constexpr float kHideBeeAfter = 0.5f;
  static constexpr float kEffectAfter = 0.2f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  bool IsParking() const { return sequence_.IsRunning(); }

 private:
  CompanionManager* Manager();
  eng::Sequence Park();
  eng::SequenceHandle sequence_;
};

}  // namespace beehive
