// sfxgen RECIPES OUTDIR [STAMP]: renders every sound and music loop of the recipe file to OUTDIR/<name>.wav.
// Deterministic: the same recipes give the same files.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "music.h"
#include "recipe.h"
#include "synth.h"
#include "wav_writer.h"

using namespace sfxgen;

// Loads the recipes, then lets a few threads render and write the clips. It returns 2 for bad
// usage and 1 when the recipes cannot be read or a clip fails; one failed clip does not stop the
// others.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfxgen RECIPES.json OUTDIR [STAMP]\n");
    return 2;
  }
  Recipes r;
  std::string error;
  if (!LoadRecipes(argv[1], r, error)) {
    std::fprintf(stderr, "sfxgen: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::create_directories(argv[2]);
  const std::string dir = argv[2];
  const std::size_t total = r.sounds.size() + r.music.size();
  // One index runs over sounds, then music: with 3 sounds and 2 loops, index 4 is r.music[1]. The
  // atomic increment keeps two threads from taking the same clip.
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errMutex;
  auto work = [&] {
    for (std::size_t i = next++; i < total; i = next++) {
      Stereo s;
      std::string name, err;
      if (i < r.sounds.size()) {
        const Sound& snd = r.sounds[i];
        name = snd.name;
        // Seeding from the name keeps the noise independent of thread timing and of the clip's
        // place in the recipe file.
        Rng rng(HashName(name));
        for (const Layer& l : snd.layers) RenderLayer(l, r.sampleRate, 0, 1, -1, 1, 0, rng, s);
        if (snd.loop > 0) MakeLoop(s, r.sampleRate, snd.loop);
        // Must follow MakeLoop, because the crossfade can change the peak.
        Normalize(s, snd.peak);
      } else {
        const Music& m = r.music[i - r.sounds.size()];
        name = m.name;
        if (!RenderMusic(m, r.instruments, r.sampleRate, s, err)) {
          std::lock_guard lock(errMutex);
          std::fprintf(stderr, "sfxgen: %s\n", err.c_str());
          failed = true;
          continue;
        }
      }
      if (!WriteWav(dir + "/" + name + ".wav", s, r.sampleRate)) {
        std::lock_guard lock(errMutex);
        std::fprintf(stderr, "sfxgen: cannot write %s/%s.wav\n", dir.c_str(), name.c_str());
        failed = true;
      }
    }
  };
  // hardware_concurrency may return 0, so at least one thread is forced.
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < n; ++i) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  if (failed) return 1;
  // The stamp is written after the failure check, so a failed run leaves it untouched.
  if (argc > 3) std::ofstream(argv[3]) << total << " clips\n";
  std::printf("sfxgen: %zu sounds and %zu music loops in %s\n", r.sounds.size(), r.music.size(), dir.c_str());
  return 0;
}
