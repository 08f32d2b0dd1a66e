/*
 * Owns the mixer and the clip library and drives the mixer from one of two clocks. With a device,
 * SDL's audio thread pulls blocks through Callback; without one, EndFrame turns elapsed time into
 * a number of frames to skip. LateUpdate has each registered source pass on its settings. Sources
 * and system point at each other without owning, so whichever goes first has to clear the link,
 * through Unregister or Detach.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

AudioSystem::AudioSystem(AudioOutput output) : mixer_(kSampleRate), clips_(kSampleRate) {
  for (const char* g : {"Music", "SFX", "UI"}) mixer_.AddGroup(g);
  mixer_.ExposeParameter("MasterVolume", "Master");
  mixer_.ExposeParameter("MusicVolume", "Music");
  mixer_.ExposeParameter("SFXVolume", "SFX");
  mixer_.ExposeParameter("UIVolume", "UI");
  World* w = World::Current();
  // Without a current world the path is relative to the working directory.
  clips_.SetSearchDirs(ClipLibrary::DefaultDirs(w ? w->content().PathOf("audio") : "content/audio"));
  if (output == AudioOutput::Offline) return;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // The driver variable counts for Auto alone; Device still tries to open whatever driver it
  // names.
  if (output == AudioOutput::Auto && driver && (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "disk")))
    return;
  if (!OpenDevice()) log::Message("No audio device; the game runs silently.");
}

AudioSystem::~AudioSystem() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Clears each source's pointer, so a source destroyed later does not call into this system.
  for (AudioSource* s : sources_) s->Detach();
}

bool AudioSystem::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  sdlAudioInit_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device wants
  if (device_ == 0) {
    // SDL counts subsystem inits, so the successful one above needs one matching quit. Clearing
    // the flag keeps the destructor from quitting a second time.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
    return false;
  }
  // SDL opens devices paused; the callbacks begin from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::Callback(void* self, unsigned char* stream, int len) {
  auto* sys = static_cast<AudioSystem*>(self);
  float* out = reinterpret_cast<float*>(stream);
  // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  int frames = len / static_cast<int>(2 * sizeof(float));
  sys->mixer_.Render(out, frames);
  // Voices add up without a limit in the mixer: 0.8 + 0.7 = 1.5 is cut to 1 here.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

AudioSystem& AudioSystem::Of(World& world) {
  if (AudioSystem* s = world.GetSystem<AudioSystem>()) return *s;
  return *world.AddSystem<AudioSystem>();
}

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::LateUpdate(World&) {
  for (AudioSource* s : sources_) s->Sync();
}

void AudioSystem::EndFrame(World& world) {
  if (device_) return;
  pendingFrames_ += static_cast<double>(world.time.unscaledDeltaTime) * kSampleRate;
  int frames = static_cast<int>(std::floor(pendingFrames_));
  // The fraction is carried over so that rounding never builds up: two updates worth 333.5 frames
  // each skip 333 and then 334.
  pendingFrames_ -= frames;
  // Nobody hears an offline mix: the voices move on as if mixed, and lastOfflineMix() mixes on demand.
  mixer_.Skip(frames);
}

}  // namespace eng
