#include "game/audio/music_manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace beehive {

ENG_REGISTER(MusicManager)

float MusicManager::DecibelsToGain(float dB) { return std::pow(10.f, dB / 20.f); }

float MusicManager::GainToDecibels(float gain) { return 20.f * std::log10(std::max(gain, 0.0001f)); }

void MusicManager::Awake() {
  if (!audioMixer) audioMixer = &eng::AudioSystem::Of(world()).mixer();
}

eng::AudioMixer* MusicManager::Mixer() {
  if (!audioMixer) audioMixer = &eng::AudioSystem::Of(world()).mixer();
  return audioMixer;
}

float MusicManager::CurrentGain() const {
  float dB = 0;
  if (!audioMixer || !audioMixer->GetFloat(kVolumeParameter, dB)) return 1.f;
  return DecibelsToGain(dB);
}

std::string MusicManager::ClipNameOf(GameMusic music) const {
  auto i = static_cast<std::size_t>(music);
  if (i >= musicList.size() || musicList[i].empty()) {
    eng::log::Error("MusicManager on '" + object().name + "': musicList has no clip for " +
                    std::string(eng::EnumName(music)));
    return {};
  }
  return musicList[i];
}

void MusicManager::DiscardSource(eng::AudioSource* source) {
  if (!source) return;
  source->Stop();
  world().Destroy(source);
}

void MusicManager::PlayGameMusic(GameMusic music, float volume, bool loop) {
  for (auto& [name, source] : activeMusicAudioSources) DiscardSource(source.get());
  activeMusicAudioSources.clear();

  const std::string clipName = ClipNameOf(music);
  if (clipName.empty()) return;
  eng::AudioMixer* mixer = Mixer();
  auto* source = object().AddBehaviour<eng::AudioSource>();
  source->playOnAwake = false;
  source->loop = loop;
  auto groups = mixer->FindMatchingGroups(kMusicGroup);
  if (!groups.empty()) source->outputAudioMixerGroup = groups.front();
  source->clipName = clipName;
  eng::ClipPtr clip = source->clip();

  SetMusicVolume(0, 0);

  auto it = activeMusicAudioSources.find(clipName);
  if (it != activeMusicAudioSources.end()) {
    DiscardSource(it->second.get());
    activeMusicAudioSources.erase(it);
  }

  if (loop) {
    source->Play();
    SetMusicVolume(volume, 2.0f);
    isMusicOn = true;
    activeMusicAudioSources[clipName] = source;
  } else {
    if (clip) source->PlayOneShot(clip, volume);
    SetMusicVolume(volume, 0);
    StartSequence(this, DestroyAudioSourceAfterPlaying(source, clip));
  }
}

void MusicManager::SetMusicVolume(float targetVolume, float duration) {
  // Every fade runs to its end; overlapping fades each write the level on their updates.
  eng::StartSequence(this, FadeMusic(CurrentGain(), targetVolume, duration));
}

eng::Sequence MusicManager::FadeMusic(float from, float to, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    float t = std::clamp(elapsed / duration, 0.f, 1.f);
    if (eng::AudioMixer* mixer = Mixer()) mixer->SetFloat(kVolumeParameter, GainToDecibels(from + (to - from) * t));
    co_await eng::NextFrame();
    elapsed += world().time.deltaTime;
  }
  if (eng::AudioMixer* mixer = Mixer()) mixer->SetFloat(kVolumeParameter, GainToDecibels(to));
}

void MusicManager::PauseGameMusic(GameMusic music, float initialVolume) {
  if (!isMusicOn) return;
  auto i = static_cast<std::size_t>(music);
  if (i >= musicList.size()) return;
  auto it = activeMusicAudioSources.find(musicList[i]);
  if (it == activeMusicAudioSources.end() || !it->second) return;
  eng::AudioSource* source = it->second.get();
  if (source->isPlaying()) {
    SetMusicVolume(0, 1.5f);
    eng::StartSequence(this, PauseLater(source, 1.5f));
    eng::log::Message("Music paused. Volume = 0");
  } else {
    source->UnPause();
    SetMusicVolume(initialVolume, 1.5f);
    std::ostringstream text;
    text << "Music unpaused. Volume = " << initialVolume;
    eng::log::Message(text.str());
  }
}

eng::Sequence MusicManager::PauseLater(eng::Ref<eng::AudioSource> source, float delay) {
  co_await eng::WaitSeconds(delay);
  if (source) source->Pause();
}

eng::Sequence MusicManager::DestroyAudioSourceAfterPlaying(eng::Ref<eng::AudioSource> source, eng::ClipPtr clip) {
  co_await eng::WaitSeconds(clip ? clip->length() : 0.f);
  if (clip) activeMusicAudioSources.erase(clip->name());
  if (source) DiscardSource(source.get());
  isMusicOn = false;
}

}  // namespace beehive
