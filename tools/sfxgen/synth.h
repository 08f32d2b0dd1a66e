#pragma once
// Renders synth layers into stereo buffers.
#include <cstdint>
#include <vector>

#include "recipe.h"

namespace sfxgen {

// Deterministic noise and random choices (xorshift), seeded per sound.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x2545F4914F6CDD1Dull) {}
  std::uint64_t Next() { s_ ^= s_ << 13; s_ ^= s_ >> 7; s_ ^= s_ << 17; return s_; }
  float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }  // 0..1
  float Signed() { return Uniform() * 2 - 1; }
 private:
  std::uint64_t s_;
};

std::uint64_t HashName(const std::string& s);

struct Stereo {
  std::vector<float> l, r;
  void Grow(std::size_t n) { if (l.size() < n) { l.resize(n); r.resize(n); } }
};

// Adds the layer at offset seconds; freqScale multiplies its pitch, holdOverride (>= 0) replaces its hold.
void RenderLayer(const Layer& layer, int rate, float offset, float freqScale, float holdOverride, float gain,
                 float pan, Rng& rng, Stereo& out);

// Cuts to loopSeconds, crossfading what lies past the cut into the start so the loop has no seam.
void MakeLoop(Stereo& s, int rate, float loopSeconds);

// Scales to the given peak; returns the peak before scaling.
float Normalize(Stereo& s, float peak);

}  // namespace sfxgen
