#pragma once
// The least 2D water body: a trigger area that plays a splash when a body enters it. The entry splash
// has its own switch, so the sound setting can silence it (see WaterSFXOverride).
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace eng {
class Collider2D;
}

namespace beehive {

class WaterBody2D : public eng::Behaviour {
  ENG_BEHAVIOUR(WaterBody2D)
 public:
  std::string splashClip = "EnvironmentSFX_WaterSplash";
  float splashVolume = 1;
  bool isEntrySplashSoundOn = true;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("splashClip", &WaterBody2D::splashClip);
    t.Add("splashVolume", &WaterBody2D::splashVolume);
    t.Add("isEntrySplashSoundOn", &WaterBody2D::isEntrySplashSoundOn);
  }

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  void SetEntrySplashSound(bool on) { isEntrySplashSoundOn = on; }
  // Splashes that made a sound since the body was created.
  int splashesPlayed() const { return splashesPlayed_; }

 private:
  eng::Ref<eng::AudioSource> source_;
  int splashesPlayed_ = 0;
};

}  // namespace beehive
