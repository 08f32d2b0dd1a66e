#pragma once
// The jar that holds the companion bee: the hero walking into it bursts it and frees the bee, which
// joins the hero as the hero walks out (with the information popup about the bee, where asked); the
// trigger then switches itself off. A companion record loaded with the bee free (a continue after the jar
// burst) leaves the jar broken and the trigger off: no save record keeps the jar itself.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;
class HeroStateManager;
class CompanionManager;

class BeeJarExplodeTrigger : public eng::Behaviour {
  ENG_BEHAVIOUR(BeeJarExplodeTrigger)
 public:
  eng::TemplateRef explosionVFX;
  eng::Ref<eng::Object> jar;
  bool displayPopup = true;
  MiscSFX sfxName = MiscSFX::JarBreak;
  float volume = 1.0f;
  float pitch = 1.0f;
  // Taken on the first frame (the companion again on use, as the level may create it later).
  eng::Ref<HeroStateManager> heroStateManager;
  eng::Ref<eng::Object> companionBee;
  eng::Ref<SFXManager> sfxManager;

  static constexpr float kReturnAfter = 0.1f;
  static constexpr float kPopupAfter = 0.5f;
  static constexpr float kSwitchOffAfter = 1.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  static void DeclareRequires(eng::RequireTable& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  bool IsShowingPopup() const { return popupSequence_.IsRunning(); }

 private:
  eng::Object* Companion();
  CompanionManager* Manager();
  eng::Sequence PopupSequence();
  void CompanionDataLoaded(int id, const std::string& companionName, bool isActive, bool isWithHero, bool isStatic,
                           eng::Vec3 position);
  eng::SequenceHandle popupSequence_;
};

}  // namespace beehive
