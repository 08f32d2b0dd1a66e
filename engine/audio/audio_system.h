#pragma once
// The audio facility: the mixer with the game's groups, the clip library, and the output. With a device
// the device's thread pulls the mix; without one (a server, CI, SDL_AUDIODRIVER=dummy, headless runs)
// the game runs silently and the mix advances with the frames' real time, deterministically.
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/core/system.h"

namespace eng {

class AudioSource;

enum class AudioOutput {
  Auto,     // a device unless SDL's audio driver is "dummy" or "disk" or none opens
  Device,   // a device when one opens, else offline
  Offline,  // never a device
};

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kSampleRate = 48000;
  explicit AudioSystem(AudioOutput output = AudioOutput::Auto);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int Order() const override { return 100; }
  void LateUpdate(World&) override;  // sources hand their settings to the mixer
  void EndFrame(World&) override;    // offline: moves the voices on by this frame's share

  // Groups "Master", "Music", "SFX", "UI" with the parameters "MasterVolume", "MusicVolume",
  // "SFXVolume" and "UIVolume".
  AudioMixer& mixer() { return mixer_; }
  ClipLibrary& clips() { return clips_; }
  bool hasDevice() const { return device_ != 0; }
  // Mixed frames of the last offline frame (for measuring what was played); mixed when asked for.
  const std::vector<float>& lastOfflineMix() const {
    mixer_.MixSkipped(offlineMix_);
    return offlineMix_;
  }

  // The system of the world, added (with AudioOutput::Auto) when there is none.
  static AudioSystem& Of(World& world);

  void Register(AudioSource* s);
  void Unregister(AudioSource* s);

 private:
  static void Callback(void* self, unsigned char* stream, int len);
  bool OpenDevice();

  AudioMixer mixer_;
  ClipLibrary clips_;
  unsigned device_ = 0;
  bool sdlAudioInit_ = false;
  double pendingFrames_ = 0;
  mutable std::vector<float> offlineMix_;
  std::vector<AudioSource*> sources_;
};

}  // namespace eng
