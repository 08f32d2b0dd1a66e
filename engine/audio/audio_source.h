#pragma once
// A sound player on an object: a clip (by name or set in code), volume, pitch, looping and an output
// group. Settings written to the fields reach the mixer at the end of each frame's updates; the play
// operations act at once.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/registry.h"

namespace eng {

class AudioSystem;

class AudioSource : public Behaviour {
  ENG_BEHAVIOUR(AudioSource)
 public:
  ~AudioSource() override;

  std::string clipName;               // scene field "clip"; looked up in the clip library on Play
  float volume = 1;                   // linear, 0..1
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;            // plays when enabled, if it has a clip
  bool mute = false;
  std::string outputAudioMixerGroup;  // a group name ("Music", "SFX"); empty is "Master"

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("clip", &AudioSource::clipName);
    t.Add("volume", &AudioSource::volume);
    t.Add("pitch", &AudioSource::pitch);
    t.Add("loop", &AudioSource::loop);
    t.Add("playOnAwake", &AudioSource::playOnAwake);
    t.Add("mute", &AudioSource::mute);
    t.Add("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The clip, resolving clipName on first use; nullptr when there is none.
  ClipPtr clip();
  void SetClip(ClipPtr c);
  // Plays the clip that SetClip hands over later (one loading elsewhere, such as a long track decoded
  // off the main loop). Meanwhile the source counts as playing and a pause holds (the clip then starts
  // paused), so callers see the same states however long the load takes; Stop drops the wait.
  void PlayWhenLoaded();
  bool isWaitingForClip() const { return waiting_; }
  // Starts the clip from its beginning (stops an earlier play of it, not one-shots).
  void Play();
  void PlayDelayed(float seconds);
  // Plays a clip once over whatever plays, at volume × volumeScale.
  void PlayOneShot(ClipPtr c, float volumeScale = 1);
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot.
  void Stop();
  // The clip or a one-shot plays (or waits for its delay) and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  // Used by the audio system.
  void Sync();
  void Detach() { system_ = nullptr; main_ = 0; oneShots_.clear(); }

 private:
  struct OneShot {
    AudioMixer::VoiceId id;
    float scale;
  };
  AudioSystem* System();
  VoiceParams Params(float scale, bool mainVoice) const;
  int Group() const;
  void Start(double delay);

  AudioSystem* system_ = nullptr;
  ClipPtr clip_;
  AudioMixer::VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  bool waiting_ = false;  // PlayWhenLoaded before the clip came
  mutable std::string warnedGroup_;
};

}  // namespace eng
