#pragma once
// Synthetic clips and level measurements for the mixer tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace eng::testing {

constexpr int kRate = 48000;

// A stereo sine of whole periods, so that it loops without a seam.
inline ClipPtr SineClip(float seconds, float hz = 1000, float amp = 0.5f, const std::string& name = "sine") {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i)
    s[2 * i] = s[2 * i + 1] = amp * std::sin(2 * 3.14159265358979 * hz * i / kRate);
  return std::make_shared<AudioClip>(name, std::move(s), kRate);
}

// Sample i holds i / n: the value tells where playback is.
inline ClipPtr RampClip(float seconds) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) s[2 * i] = s[2 * i + 1] = static_cast<float>(i) / n;
  return std::make_shared<AudioClip>("ramp", std::move(s), kRate);
}

inline double Rms(const std::vector<float>& buf) {
  double sum = 0;
  for (float v : buf) sum += double(v) * v;
  return buf.empty() ? 0 : std::sqrt(sum / buf.size());
}

inline std::vector<float> RenderSeconds(AudioMixer& m, float seconds) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
  m.Render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

}  // namespace eng::testing
