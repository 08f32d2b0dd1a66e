#pragma once
// An escalator: on a switch for its id it sends the moving platform to the far end in a four-second
// trip, with a looping machine sound, running ropes, turning gears and a ring sign showing the trip's
// progress. Switches during a trip are ignored; the end it goes to follows from where it stands.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/tween/tween.h"
#include "game/audio/sfx_categories.h"

namespace beehive {

class SFXManager;
class HeroStateManager;
class HeroPlatformTrigger;
class MovingTextureController;
class GearsAnimationController;
class Platform;

class EscalatorTopBottomController : public eng::Behaviour {
  ENG_BEHAVIOUR(EscalatorTopBottomController)
 public:
  static constexpr float kTripSeconds = 4.0f;
  // A platform standing higher than this below the top point goes down, any lower one goes up.
  static constexpr float kNearTop = 2.0f;

  MechSFX escalatorMovingSFX = MechSFX{};
  float escalatorMovingVolume = 1.0f;
  float escalatorMovingPitch = 1.0f;
  MechSFX escalatorArrivedSFX = MechSFX{};
  float escalatorArrivedVolume = 1.0f;
  float escalatorArrivedPitch = 1.0f;
  eng::Ref<SFXManager> sfxManager;
  int id = 0;
  eng::Ref<eng::Object> escalatorPlatform;
  eng::Ref<eng::Object> topPoint;
  eng::Ref<eng::Object> bottomPoint;
  eng::Ref<eng::Object> exitSignDown;
  eng::Ref<eng::Object> exitSignUp;
  bool isInitialPointBottom = false;
  eng::Ref<eng::Object> activeSign;
  float escalatorMovingProgress = 0;
  eng::Ref<MovingTextureController> ropesController;
  eng::Ref<GearsAnimationController> gearsAnimationController;
  eng::Ref<HeroStateManager> heroStateManager;
  eng::Ref<HeroPlatformTrigger> heroPlatformTrigger;
  bool isEscalatorMoving = false;
  eng::Ref<Platform> platformData;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void EscalatorSwitchChange(int id, bool isChanged);
  eng::Sequence EscalatorGoesTo(eng::Ref<eng::Object> location);
  void GetPlatformPosition();

 private:
  void Arrived(eng::Vec3 destination);
  void ShowProgress(float progress);
  eng::SequenceHandle trip_;
  eng::Tween tween_;
};

}  // namespace beehive
