/*
 * Plays a splash clip whenever something enters the object's trigger and counts the splashes
 * played. Awake only checks the setup; the audio source is created on demand and then reused.
 */
#include "game/audio/water_body2d.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"

namespace beehive {

ENG_REGISTER(WaterBody2D)

void WaterBody2D::Awake() {
  bool hasTrigger = false;
  // One trigger among several colliders is enough to avoid the warning.
  for (eng::Collider2D* c : object().GetBehaviours<eng::Collider2D>()) hasTrigger |= c->isTrigger;
  if (!hasTrigger) eng::log::Warning("WaterBody2D on '" + object().name + "': no trigger collider; nothing splashes");
}

void WaterBody2D::OnTriggerEnter2D(eng::Collider2D*) {
  if (!isEntrySplashSoundOn || splashClip.empty()) return;
  eng::ClipPtr clip = eng::AudioSystem::Of(world()).clips().Find(splashClip);
  // A missing clip warns on every entry and returns before a source is made or the count rises.
  if (!clip) {
    eng::log::Warning("WaterBody2D on '" + object().name + "': splashClip '" + splashClip + "' not found");
    return;
  }
  // Made on the first splash, outside the scene build.
  if (!source_) {
    source_ = object().AddBehaviour<eng::AudioSource>();
    source_->playOnAwake = false;
    source_->outputAudioMixerGroup = "SFX";
  }
  // Reset before each splash, leaving splashVolume to set the loudness.
  source_->volume = 1;
  source_->PlayOneShot(clip, splashVolume);
  ++splashesPlayed_;
}

}  // namespace beehive
