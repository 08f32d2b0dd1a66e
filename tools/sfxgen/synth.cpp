/*
 * Synthesizes layers sample by sample and finishes the mixed buffers. RenderLayer runs an
 * oscillator through optional filters and an envelope and adds the result to what the buffer
 * already holds, so several layers can share one. MakeLoop and Normalize then work on the finished
 * mix. Randomness comes from the caller's Rng, so the same seed and the same order of calls repeat
 * the same sound.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {
namespace {
constexpr float kTwoPi = 6.28318530718f;

// Expects phase in 0..1 and one of the wave names ReadLayer accepts. Noise ignores the phase and
// draws a new number per call.
float Osc(const std::string& wave, float phase, float duty, Rng& rng) {
  switch (wave[0]) {
    case 's':
      if (wave == "sine") return std::sin(kTwoPi * phase);
      if (wave == "square") return phase < duty ? 1.f : -1.f;
      return 2 * phase - 1;  // saw
    case 't': return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    default: return rng.Signed();  // noise
  }
}

// Smoothing factor for a one-pole low-pass: 1000 Hz at 48000 gives about 0.123, and a higher
// cutoff moves it towards 1.
float OnePoleCoef(float cutoff, int rate) { return 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate)); }
}  // namespace

// The result seeds a clip's Rng, so changing the constants changes its noise and jitter. Unsigned
// bytes keep it the same where char is signed.
std::uint64_t HashName(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

void RenderLayer(const Layer& L, int rate, float offset, float freqScale, float holdOverride, float gain, float pan,
                 Rng& rng, Stereo& out) {
  const float hold = holdOverride >= 0 ? holdOverride : L.hold;
  const float len = L.attack + hold + L.release;
  const float sr = static_cast<float>(rate);
  for (int copy = 0; copy < L.repeat; ++copy) {
    // A number is drawn even when jitter is 0, so turning jitter on does not shift the later noise
    // draws.
    float semis = L.repeatPitch * static_cast<float>(copy) + L.jitter * rng.Signed();
    float f0 = L.freq * freqScale * std::pow(2.f, semis / 12.f);
    float f1 = L.freqEnd > 0 ? L.freqEnd * freqScale * std::pow(2.f, semis / 12.f) : f0;
    float g = gain * L.gain * std::pow(L.repeatGain, static_cast<float>(copy));
    float p = std::clamp(pan + L.pan, -1.f, 1.f);
    // Equal-power panning: the centre gives about 0.707 on both sides, full right gives 0 and 1.
    // The clamp above keeps the roots real.
    float gl = g * std::sqrt(0.5f * (1 - p)), gr = g * std::sqrt(0.5f * (1 + p));
    std::size_t begin = static_cast<std::size_t>(std::lround((offset + L.start + L.every * static_cast<float>(copy)) * sr));
    std::size_t n = static_cast<std::size_t>(std::ceil(len * sr));
    out.Grow(begin + n);
    float phase = 0, phase2 = 0, modPhase = 0, lp = 0, hpIn = 0, hpOut = 0;
    const float lpFixed = L.lowpass > 0 ? OnePoleCoef(std::min(L.lowpass, sr * 0.45f), rate) : 1;
    const float hpA = L.highpass > 0 ? std::exp(-kTwoPi * L.highpass / sr) : 0;
    for (std::size_t i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / sr;
      float x = len > 0 ? t / len : 1;
      // The default sweep is even in pitch: from 400 to 100 Hz it passes 200 halfway, where the
      // linear one passes 250.
      float f = f1 == f0 ? f0 : (L.linearSweep ? f0 + (f1 - f0) * x : f0 * std::pow(f1 / f0, x));
      if (L.vibratoRate > 0) f *= std::pow(2.f, L.vibratoDepth * std::sin(kTwoPi * L.vibratoRate * t) / 12.f);
      float env;
      if (t < L.attack) env = t / L.attack;
      else if (t < L.attack + hold) env = 1;
      else {
        float r = std::min(1.f, (t - L.attack - hold) / L.release);
        // Both curves reach zero at the end. Halfway, the linear one is at 0.5 and the exponential
        // one at about 0.04.
        env = L.linearRelease ? 1 - r : std::exp(-5 * r) * (1 - r);
      }
      if (L.tremoloRate > 0) env *= 1 - L.tremoloDepth * 0.5f * (1 + std::sin(kTwoPi * L.tremoloRate * t));
      float ph = phase;
      if (L.fmRatio > 0) {
        // fmIndex is in radians, hence the division. The offset goes into a copy, so the running
        // phase is not disturbed.
        ph += L.fmIndex * std::sin(kTwoPi * modPhase) / kTwoPi;
        modPhase += f * L.fmRatio / sr;
        modPhase -= std::floor(modPhase);
      }
      ph -= std::floor(ph);
      float s = Osc(L.wave, ph, L.duty, rng);
      if (L.detune != 0) {
        s = 0.5f * (s + Osc(L.wave, phase2, L.duty, rng));
        phase2 += f * std::pow(2.f, L.detune / 1200.f) / sr;
        phase2 -= std::floor(phase2);
      }
      // Accumulating the phase keeps the wave continuous while sweep or vibrato changes f.
      phase += f / sr;
      phase -= std::floor(phase);
      if (L.lowpass > 0) {
        float a = lpFixed;
        if (L.lowpassEnd > 0) a = OnePoleCoef(std::min(L.lowpass * std::pow(L.lowpassEnd / L.lowpass, x), sr * 0.45f), rate);
        lp += a * (s - lp);
        s = lp;
      }
      if (L.highpass > 0) {
        hpOut = hpA * (hpOut + s - hpIn);
        hpIn = s;
        s = hpOut;
      }
      // Applied after the filters, so their remaining output fades with the envelope too.
      s *= env;
      out.l[begin + i] += s * gl;
      out.r[begin + i] += s * gr;
    }
  }
}

// A 2 s loop at 48000 has 96000 samples and a 12000-sample fade. Sample 0 becomes the old sample
// 96000, which naturally follows the last one kept. Shorter material is padded with silence first.
void MakeLoop(Stereo& s, int rate, float loopSeconds) {
  std::size_t n = static_cast<std::size_t>(std::lround(loopSeconds * static_cast<float>(rate)));
  std::size_t x = n / 8;  // crossfade length
  s.Grow(n + x);
  for (std::size_t i = 0; i < x; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(x);
    // Equal-power fade: the start fades in while the material past the cut fades out.
    float a = std::sin(t * 1.5707963f), b = std::cos(t * 1.5707963f);
    s.l[i] = s.l[i] * a + s.l[n + i] * b;
    s.r[i] = s.r[i] * a + s.r[n + i] * b;
  }
  s.l.resize(n);
  s.r.resize(n);
}

float Normalize(Stereo& s, float peak) {
  float m = 0;
  for (std::size_t i = 0; i < s.l.size(); ++i) m = std::max({m, std::fabs(s.l[i]), std::fabs(s.r[i])});
  // Near-silent buffers are left alone, avoiding a division by zero. Both channels share one
  // factor, which preserves the panning.
  if (m > 1e-9f) {
    float k = peak / m;
    for (std::size_t i = 0; i < s.l.size(); ++i) {
      s.l[i] *= k;
      s.r[i] *= k;
    }
  }
  return m;
}

}  // namespace sfxgen
