#pragma once
// A headless world with offline audio, a sound-effect manager on a "GameManager" object, and clips made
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

namespace sfxtest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kAmp = 0.5f;
// RMS of a full-scale sine of amplitude kAmp.
inline const double kSineRms = kAmp / std::sqrt(2.0);

// 480 Hz fits whole periods into a 1/60 s frame, so a frame's RMS is exact.
inline eng::ClipPtr Sine(const std::string& name, float seconds, float hz = 480) {
  const int rate = eng::AudioSystem::kSampleRate;
  const int n = static_cast<int>(seconds * rate);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i)
    s[2 * i] = s[2 * i + 1] = kAmp * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * i / rate));
  return std::make_shared<eng::AudioClip>(name, std::move(s), rate);
}

inline beehive::SoundList List(std::vector<std::string> clips, std::string name = "list") {
  beehive::SoundList l;
  l.name = std::move(name);
  l.sounds = std::move(clips);
  return l;
}

inline double Rms(const std::vector<float>& buf) {
  double sum = 0;
  for (float v : buf) sum += double(v) * v;
  return buf.empty() ? 0 : std::sqrt(sum / static_cast<double>(buf.size()));
}

class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = world.AddSystem<eng::AudioSystem>(eng::AudioOutput::Offline);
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

  eng::World world;
  eng::AudioSystem* audio = nullptr;
  eng::Object* host = nullptr;
  beehive::SFXManager* sfx = nullptr;
};

}  // namespace sfxtest
