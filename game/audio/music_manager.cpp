/*
 * Plays a music track from an audio source added to this object and fades it through one mixer
 * parameter rather than on the source. PlayGameMusic drops the previous tracks, then either starts
 * a clip directly or leaves DecodeThenPlay to decode it off the main loop. Looping tracks are kept
 * in activeMusicAudioSources, where PauseGameMusic finds them; other tracks are removed by
 * DestroyAudioSourceAfterPlaying. Sequences that wait on a source hold a Ref and test it before
 * use, since the track may be replaced meanwhile.
 */
#include "game/audio/music_manager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"

namespace beehive {

ENG_REGISTER(MusicManager)

float MusicManager::DecibelsToGain(float dB) { return std::pow(10.f, dB / 20.f); }

// The floor of 0.0001 keeps log10 away from zero: gain 0 gives 20 * -4 = -80 dB, and gain 1 gives
// 0 dB.
float MusicManager::GainToDecibels(float gain) { return 20.f * std::log10(std::max(gain, 0.0001f)); }

void MusicManager::Awake() {
  if (!audioMixer) audioMixer = &eng::AudioSystem::Of(world()).mixer();
}

eng::AudioMixer* MusicManager::Mixer() {
  if (!audioMixer) audioMixer = &eng::AudioSystem::Of(world()).mixer();
  return audioMixer;
}

// Being const, it cannot fetch the mixer as Mixer() does, so before one is set it reports full
// gain.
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

namespace {

struct Decoded {
  eng::ClipPtr clip;
  std::string error;
};

// On the worker: no world, no log.
Decoded DecodeClip(const std::string& path, const std::string& name, int sampleRate) {
  Decoded d;
  d.clip = eng::ClipLibrary::Decode(path, name, sampleRate, d.error);
  return d;
}

}  // namespace

void MusicManager::PlayGameMusic(GameMusic music, float volume, bool loop) {
  // The old tracks stop before the new name is looked up, so a track without a clip still ends the
  // current one.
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

  // A long track decodes in one go: never on the main loop.
  eng::ClipLibrary& clips = eng::AudioSystem::Of(world()).clips();
  eng::ClipPtr clip;
  std::string decodePath;
  // A non-empty decodePath marks the decoding route for the rest of the method; otherwise the
  // source gets its clip by name right here.
  if (!clips.Cached(clipName, clip)) decodePath = clips.Locate(clipName);
  if (decodePath.empty()) {
    source->clipName = clipName;
    clip = source->clip();
  }

  SetMusicVolume(0, 0);

  auto it = activeMusicAudioSources.find(clipName);
  if (it != activeMusicAudioSources.end()) {
    DiscardSource(it->second.get());
    activeMusicAudioSources.erase(it);
  }

  if (loop) {
    if (decodePath.empty()) source->Play();
    else source->PlayWhenLoaded();
    SetMusicVolume(volume, 2.0f);
    isMusicOn = true;
    // Only looping tracks are registered, so PauseGameMusic has no effect on a track played once.
    activeMusicAudioSources[clipName] = source;
  } else {
    if (clip) source->PlayOneShot(clip, volume);
    SetMusicVolume(volume, 0);
    if (decodePath.empty()) StartSequence(this, DestroyAudioSourceAfterPlaying(source, clip));
  }
  if (!decodePath.empty()) StartSequence(this, DecodeThenPlay(source, decodePath, clipName, volume, loop));
}

eng::Sequence MusicManager::DecodeThenPlay(eng::Ref<eng::AudioSource> source, std::string path,
                                           std::string clipName, float volume, bool loop) {
  eng::ClipLibrary& clips = eng::AudioSystem::Of(world()).clips();
  Decoded d = co_await eng::RunInBackgroundOver(kDecodeFrames, &DecodeClip, path, clipName, clips.sampleRate());
  if (!d.clip) eng::log::Error("Audio file '" + path + "': " + d.error);
  // Remembered before the source is checked, so the decoding is not wasted when this track was
  // replaced meanwhile.
  clips.Remember(clipName, d.clip);
  if (!source) co_return;  // replaced meanwhile
  source->SetClip(d.clip);   // a looping track starts now (paused if it was paused meanwhile)
  if (!d.clip) co_return;
  if (!loop) {
    source->PlayOneShot(d.clip, volume);
    // The clean-up wait starts here rather than in PlayGameMusic because the clip's length is
    // known only after decoding.
    StartSequence(this, DestroyAudioSourceAfterPlaying(source, d.clip));
  }
}

void MusicManager::SetMusicVolume(float targetVolume, float duration) {
  // Every fade runs to its end; overlapping fades each write the level on their updates.
  eng::StartSequence(this, FadeMusic(CurrentGain(), targetVolume, duration));
}

// The ramp is linear in gain, not in decibels: from 0 to 1 over 2 s, the write at 1 s is gain 0.5,
// about -6 dB. A duration of 0 skips the loop, and with it the division, and writes the target
// straight away.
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
    // The pause waits as long as the fade, so the sound sinks before it halts. Until then the
    // source still counts as playing, and another call takes this branch again instead of
    // resuming.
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
