#pragma once
// The harness world with offline audio, a sound-effect manager on a "GameManager" object, and clips made
// in code so that a test can hear what played.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/sfx_manager.h"
#include "support/audio_clips.h"
#include "support/world_harness.h"

namespace sfxtest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kAmp = 0.5f;
// RMS of a full-scale sine of amplitude kAmp.
inline const double kSineRms = kAmp / std::sqrt(2.0);

// 480 Hz fits whole periods into a 1/60 s frame, so a frame's RMS is exact.
inline eng::ClipPtr Sine(const std::string& name, float seconds, float hz = 480) {
  return beehive_test::SineClip(name, seconds, hz, kAmp, eng::AudioSystem::kSampleRate);
}

inline beehive::SoundList List(std::vector<std::string> clips, std::string name = "list") {
  beehive::SoundList l;
  l.name = std::move(name);
  l.sounds = std::move(clips);
  return l;
}

using beehive_test::Rms;

class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.GetSystem<eng::AudioSystem>();
    host = world.CreateObject("GameManager");
    sfx = host->AddBehaviour<beehive::SFXManager>();
  }

  // Puts a sine clip into the world's clip library.
  void Clip(const std::string& name, float seconds = 0.5f) { audio->clips().Put(Sine(name, seconds)); }
  void Frames(int n) { world.StepFrames(n, kFrame); }
  // Live audio sources on the manager's object (destroyed ones are gone at the end of a frame).
  std::vector<eng::AudioSource*> Sources() const { return host->GetBehaviours<eng::AudioSource>(); }
  eng::AudioSource* Newest() const {
    auto s = Sources();
    return s.empty() ? nullptr : s.back();
  }
  double MixRms() const { return Rms(audio->lastOfflineMix()); }

  beehive_test::TestWorld harness{beehive_test::kAudio};
  eng::World& world = harness.world();
  eng::AudioSystem* audio = nullptr;
  eng::Object* host = nullptr;
  beehive::SFXManager* sfx = nullptr;
};

}  // namespace sfxtest
