#pragma once
// The mixer: output groups in a tree under "Master" with volumes in decibels (some exposed as named
// parameters), and the playing voices. Render() mixes interleaved stereo; it is called by the audio
// device's thread or, without a device, by the game loop. Every member is safe to call from either
// thread (one mutex guards the state).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct VoiceParams {
  float volume = 1;  // linear
  float pitch = 1;   // playback speed; also changes the duration
  bool loop = false;
  bool paused = false;
  int group = 0;     // index into groups(); 0 is "Master"
};

class AudioMixer {
 public:
  using VoiceId = std::uint32_t;
  static constexpr float kSilenceDb = -80.f;

  explicit AudioMixer(int sampleRate = 48000);
  int sampleRate() const { return rate_; }

  // ---- groups and exposed parameters ----
  // Adds a group under parent; returns its index (the existing one when the name is taken).
  int AddGroup(const std::string& name, const std::string& parent = "Master");
  int FindGroup(const std::string& name) const;  // -1 when missing
  // Names of groups whose path ("Master/Music") contains the text, in creation order.
  std::vector<std::string> FindMatchingGroups(const std::string& text) const;
  std::string GroupPath(int group) const;
  void ExposeParameter(const std::string& parameter, const std::string& group);
  // Sets an exposed group volume in decibels (clamped to -80..20); false for an unknown name.
  bool SetFloat(const std::string& parameter, float dB);
  bool GetFloat(const std::string& parameter, float& dB) const;
  // The product of the group's and its ancestors' gains.
  float GroupGain(int group) const;
  // 10^(dB/20), and exactly 0 at -80 dB and below.
  static float DbToGain(float dB);
  // 20 log10(max(gain, 0.0001)): never below -80 dB.
  static float GainToDb(float gain);

  // ---- voices ----
  VoiceId Play(ClipPtr clip, const VoiceParams& p, double delaySeconds = 0, double startSeconds = 0);
  void SetParams(VoiceId v, const VoiceParams& p);
  void Stop(VoiceId v);
  void StopAll();
  // Playing, paused or waiting for its delay.
  bool IsActive(VoiceId v) const;
  bool IsPaused(VoiceId v) const;
  // Seconds into the clip (at the clip's own rate); 0 for an unknown voice.
  double Position(VoiceId v) const;
  void Seek(VoiceId v, double seconds);
  int activeVoices() const;

  // Mixes the next frames into out (interleaved stereo, overwritten).
  void Render(float* out, int frames);
  // Moves every voice on by frames exactly as Render would, without mixing them; what they would have
  // played is kept, and MixSkipped() mixes it on demand (nobody listens to a mix without a device).
  void Skip(int frames);
  // The frames of the last Skip, mixed (interleaved stereo, resized).
  void MixSkipped(std::vector<float>& out) const;
  // Frames rendered since creation.
  long long renderedFrames() const;

 private:
  struct Group {
    std::string name;
    int parent;
    float db = 0;
  };
  struct Param {
    std::string name;
    int group;
  };
  struct Voice {
    VoiceId id;
    ClipPtr clip;
    VoiceParams p;
    double pos = 0;          // in clip frames
    long long delay = 0;     // output frames still to wait
    float lastGain = -1;     // for click-free gain changes; -1 = jump on the first buffer
    bool done = false;
  };
  const Voice* FindVoice(VoiceId v) const;
  Voice* FindVoice(VoiceId v);
  float GroupGainLocked(int group) const;
  // Plays frames of v into out; AdvanceVoice moves v on the same way without reading a sample.
  void MixVoice(Voice& v, float* out, int frames, float gain) const;
  static void AdvanceVoice(Voice& v, int frames, double step, float gain);

  int rate_;
  mutable std::mutex mutex_;
  std::vector<Group> groups_;
  std::vector<Param> params_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  long long rendered_ = 0;
  // The voices as the last Skip found them, with their gains, for MixSkipped.
  struct Skipped {
    Voice voice;
    float gain;
  };
  std::vector<Skipped> skipped_;
  int skippedFrames_ = 0;
};

}  // namespace eng
