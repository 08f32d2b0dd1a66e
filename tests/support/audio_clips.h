#pragma once
// Clips made in code and level measurements, so a test can hear what played.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace beehive_test {

// A stereo sine; with whole periods per clip (or per frame) it loops without a seam.
inline eng::ClipPtr SineClip(const std::string& name, float seconds, float hz, float amp, int rate = 48000) {
  const int n = static_cast<int>(seconds * rate);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i)
    s[2 * i] = s[2 * i + 1] = amp * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * i / rate));
  return std::make_shared<eng::AudioClip>(name, std::move(s), rate);
}

inline double Rms(const std::vector<float>& buf) {
  double sum = 0;
  for (float v : buf) sum += double(v) * v;
  return buf.empty() ? 0 : std::sqrt(sum / static_cast<double>(buf.size()));
}

}  // namespace beehive_test
