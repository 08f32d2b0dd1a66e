/*
 * Turns the fields and play calls of a source into mixer voices: one main voice for the clip and a
 * list of one-shots. System() finds the audio system on first need and registers the source there,
 * after which Sync regularly sends the current fields to its voices and forgets the ids of ended
 * ones. Until then, or after Detach, calls such as Stop and Sync leave the mixer alone. The paused
 * flag is shared by the main voice and the one-shots.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

ENG_REGISTER(AudioSource)

AudioSource::~AudioSource() {
  if (!system_) return;
  Stop();
  system_->Unregister(this);
}

AudioSystem* AudioSource::System() {
  if (!system_) {
    system_ = &AudioSystem::Of(world());
    system_->Register(this);
  }
  return system_;
}

void AudioSource::OnEnable() {
  System();
  if (playOnAwake && !clipName.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system_) return;
  Stop();
  system_->Unregister(this);
  system_ = nullptr;
}

ClipPtr AudioSource::clip() {
  // Compares names so that a clipName edited after the first lookup fetches the new clip.
  if (!clipName.empty() && (!clip_ || clip_->name() != clipName)) clip_ = System()->clips().Find(clipName);
  if (clipName.empty() && clip_) clip_ = nullptr;  // the name was cleared
  return clip_;
}

void AudioSource::SetClip(ClipPtr c) {
  clip_ = std::move(c);
  // Keeps the name in step with the clip; otherwise clip() would look up the old name and replace
  // what was just set.
  clipName = clip_ ? clip_->name() : "";
  if (!waiting_) return;
  waiting_ = false;
  if (!clip_) return;
  // Start clears the paused flag, so a pause made during the wait is saved first and applied again
  // afterwards.
  const bool paused = paused_;
  Start(0);
  if (paused) Pause();
}

void AudioSource::PlayWhenLoaded() {
  Stop();
  waiting_ = true;
}

int AudioSource::Group() const {
  if (outputAudioMixerGroup.empty() || !system_) return 0;
  int g = system_->mixer().FindGroup(outputAudioMixerGroup);
  if (g < 0) {
    // Group() runs on every Sync, so a missing name is reported once until a different missing
    // name turns up.
    if (warnedGroup_ != outputAudioMixerGroup) {
      log::Warning("AudioSource on '" + object().name + "': no mixer group '" + outputAudioMixerGroup + "'; using Master");
      warnedGroup_ = outputAudioMixerGroup;
    }
    return 0;
  }
  return g;
}

VoiceParams AudioSource::Params(float scale, bool mainVoice) const {
  VoiceParams p;
  // Mute sends volume 0 and does not pause, so the clip's position keeps moving.
  p.volume = mute ? 0.f : volume * scale;
  p.pitch = pitch;
  p.loop = loop && mainVoice;  // one-shots never loop
  p.paused = paused_;
  p.group = Group();
  return p;
}

void AudioSource::Start(double delay) {
  AudioSystem* sys = System();
  waiting_ = false;
  if (main_) sys->mixer().Stop(main_);
  main_ = 0;
  // One-shots that were paused go on as well, at the next Sync.
  paused_ = false;
  ClipPtr c = clip();
  if (!c) return;
  main_ = sys->mixer().Play(c, Params(1, true), delay);
}

void AudioSource::Play() { Start(0); }
void AudioSource::PlayDelayed(float seconds) { Start(seconds > 0 ? seconds : 0); }

void AudioSource::PlayOneShot(ClipPtr c, float volumeScale) {
  if (!c) {
    log::Warning("AudioSource on '" + object().name + "': PlayOneShot without a clip");
    return;
  }
  AudioSystem* sys = System();
  paused_ = false;
  // The scale is stored with the id because Sync recomputes the volume from the fields: volume 0.5
  // at scale 0.8 must stay 0.4.
  oneShots_.push_back({sys->mixer().Play(c, Params(volumeScale, false)), volumeScale});
}

void AudioSource::Pause() {
  paused_ = true;
  Sync();
}

void AudioSource::UnPause() {
  paused_ = false;
  Sync();
}

void AudioSource::Stop() {
  waiting_ = false;
  if (!system_) return;
  if (main_) system_->mixer().Stop(main_);
  for (const OneShot& o : oneShots_) system_->mixer().Stop(o.id);
  main_ = 0;
  oneShots_.clear();
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  // Pause is tested before the wait, so a paused source that still waits for its clip does not
  // count as playing.
  if (paused_) return false;
  if (waiting_) return true;
  if (!system_) return false;
  if (main_ && system_->mixer().IsActive(main_)) return true;
  for (const OneShot& o : oneShots_)
    if (system_->mixer().IsActive(o.id)) return true;
  return false;
}

float AudioSource::time() const {
  return system_ && main_ ? static_cast<float>(system_->mixer().Position(main_)) : 0.f;
}

void AudioSource::SetTime(float seconds) {
  if (system_ && main_) system_->mixer().Seek(main_, seconds);
}

void AudioSource::Sync() {
  if (!system_) return;
  AudioMixer& m = system_->mixer();
  if (main_) {
    // An ended voice is noticed here by asking the mixer, which never calls back.
    if (m.IsActive(main_)) m.SetParams(main_, Params(1, true));
    else main_ = 0;
  }
  std::erase_if(oneShots_, [&](const OneShot& o) { return !m.IsActive(o.id); });
  for (const OneShot& o : oneShots_) m.SetParams(o.id, Params(o.scale, false));
}

}  // namespace eng
