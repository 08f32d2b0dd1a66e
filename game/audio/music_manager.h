#pragma once
// One music track at a time, faded through the mixer's exposed "MusicVolume" level.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "game/audio/game_music.h"

namespace eng {
class AudioMixer;
}

namespace beehive {

class MusicManager : public eng::Behaviour {
  ENG_BEHAVIOUR(MusicManager)
 public:
  static constexpr const char* kMusicGroup = "Music";
  static constexpr const char* kVolumeParameter = "MusicVolume";
  static constexpr float kSilenceDb = -80.f;

  // The mixer of the world's audio facility (taken when created; tests may set another).
  eng::AudioMixer* audioMixer = nullptr;
  // Clip names, one per GameMusic value in enumeration order.
  std::vector<std::string> musicList;
  bool isMusicOn = false;
  std::map<std::string, eng::Ref<eng::AudioSource>> activeMusicAudioSources;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) {
    t.Add("musicList", &MusicManager::musicList);
    t.Add("isMusicOn", &MusicManager::isMusicOn);
  }

  void Awake() override;

  // A clip not decoded yet is decoded on the background worker while the fade-in runs and starts
  // once it is ready (headless runs, which are silent and repeat exactly: kDecodeFrames frames later,
  // 5 s, by when a decode is long done even at headless speed); until then its source counts as
  // playing, so the flow is the same however long the decode takes.
  static constexpr int kDecodeFrames = 300;
  void PlayGameMusic(GameMusic music, float volume, bool loop);
  void SetMusicVolume(float targetVolume, float duration);
  void PauseGameMusic(GameMusic music, float initialVolume);
  eng::Sequence DestroyAudioSourceAfterPlaying(eng::Ref<eng::AudioSource> source, eng::ClipPtr clip);

  // The decibel/gain rule of the music level: silence is -80 dB, never minus infinity.
  static float DecibelsToGain(float dB);
  static float GainToDecibels(float gain);
  // The current music level as a gain (1 when the mixer or parameter is missing).
  float CurrentGain() const;
  // The clip name of a track; empty (with an error naming the field) when musicList has none.
  std::string ClipNameOf(GameMusic music) const;

 private:
  eng::AudioMixer* Mixer();
  eng::Sequence FadeMusic(float from, float to, float duration);
  eng::Sequence PauseLater(eng::Ref<eng::AudioSource> source, float delay);
  void DiscardSource(eng::AudioSource* source);
  eng::Sequence DecodeThenPlay(eng::Ref<eng::AudioSource> source, std::string path, std::string clipName,
                               float volume, bool loop);
};

}  // namespace beehive
