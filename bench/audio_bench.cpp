// Cost of mixing one 1,024-frame stereo buffer with many playing voices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace {

eng::ClipPtr Tone(float hz, float seconds) {
  int n = static_cast<int>(seconds * 48000);
  std::vector<float> s(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) s[2 * i] = s[2 * i + 1] = 0.1f * std::sin(6.2831853f * hz * i / 48000.f);
  return std::make_shared<eng::AudioClip>("tone", std::move(s), 48000);
}

// Arg 0: voices; arg 1: 1 when every voice plays at its own pitch (interpolated), 0 at pitch 1.
void BM_MixVoices(benchmark::State& state) {
  eng::AudioMixer mixer(48000);
  int music = mixer.AddGroup("Music");
  mixer.ExposeParameter("MusicVolume", "Music");
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    eng::VoiceParams p;
    p.loop = true;
    p.volume = 0.5f;
    p.pitch = state.range(1) ? 0.75f + 0.02f * static_cast<float>(i) : 1.f;
    p.group = i % 2 ? music : 0;
    mixer.Play(Tone(220.f + 30.f * static_cast<float>(i), 2.f), p);
  }
  std::vector<float> out(1024 * 2);
  float db = 0;
  for (auto _ : state) {
    mixer.SetFloat("MusicVolume", db);  // a fade in progress
    db = db < -40 ? 0 : db - 0.5f;
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
  state.counters["buffer_ms_of_audio"] = 1024.0 / 48.0;
}
BENCHMARK(BM_MixVoices)->Args({32, 0})->Args({32, 1})->Args({8, 1});

}  // namespace
