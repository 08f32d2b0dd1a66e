#pragma once
// Synthetic clips and level measurements for the mixer tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "support/audio_clips.h"

namespace eng::testing {

constexpr int kRate = 48000;

// A stereo sine of whole periods, so that it loops without a seam.
inline ClipPtr SineClip(float seconds, float hz = 1000, float amp = 0.5f, const std::string& name = "sine") {
  return beehive_test::SineClip(name, seconds, hz, amp, kRate);
}

// Sample i holds i / n: the value tells where playback is.
inline ClipPtr RampClip(float seconds) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) s[2 * i] = s[2 * i + 1] = static_cast<float>(i) / n;
  return std::make_shared<AudioClip>("ramp", std::move(s), kRate);
}

using beehive_test::Rms;

inline std::vector<float> RenderSeconds(AudioMixer& m, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
  m.Render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

}  // namespace eng::testing
