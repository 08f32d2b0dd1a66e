#include "game/audio/water_sfx_override.h"

#include "engine/core/object.h"
#include "game/audio/water_body2d.h"
#include "game/core/game_events.h"
#include "game/core/services.h"

namespace beehive {

ENG_REGISTER(WaterSFXOverride)

void WaterSFXOverride::OnEnable() {
  // Each enabling subscribes again; the handler ends when the behaviour is disabled.
  if (GameEvents* hub = GameEvents::current()) hub->onSFXAllowed.Subscribe(this, &WaterSFXOverride::UpdateSoundData);
  // Without a game manager the water keeps its own setting until the next announcement.
  if (const bool* soundOn = services::SoundOn()) UpdateSoundData(*soundOn);
}

void WaterSFXOverride::UpdateSoundData(bool isAllowed) {
  if (WaterBody2D* water = object().GetBehaviour<WaterBody2D>()) water->SetEntrySplashSound(isAllowed);
}

}  // namespace beehive
