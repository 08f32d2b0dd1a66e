/*
 * Keeps a list of playing voices and sums them into stereo blocks. Play adds a voice, and later
 * calls reach it by id, so the id of an ended voice just finds nothing. Render mixes each unpaused
 * voice at its volume times the gains up its group chain, then erases those that ended; Skip moves
 * the same voices on without sound and keeps copies for MixSkipped. The mutex is not recursive:
 * FindVoice and GroupGainLocked expect it held, and public members that lock must not be called
 * under it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace eng {

// "Master" must stay at index 0: it is the fallback parent, and its parent of -1 ends every walk
// up the tree.
AudioMixer::AudioMixer(int sampleRate) : rate_(sampleRate) { groups_.push_back({"Master", -1, 0}); }

// A taken name returns the existing group and ignores parent. An unknown parent falls back to
// Master. A parent is looked up before its child is added, so its index is always the smaller one
// and the chains cannot form a cycle.
int AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  int p = 0;
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == parent) p = static_cast<int>(i);
  groups_.push_back({name, p, 0});
  return static_cast<int>(groups_.size() - 1);
}

int AudioMixer::FindGroup(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string AudioMixer::GroupPath(int group) const {
  std::lock_guard lock(mutex_);
  std::string path;
  // Climbs from the group to the root and puts each name in front: "Music" first, then
  // "Master/Music". An index out of range gives an empty path.
  for (int g = group; g >= 0 && g < static_cast<int>(groups_.size()); g = groups_[static_cast<std::size_t>(g)].parent)
    path = groups_[static_cast<std::size_t>(g)].name + (path.empty() ? "" : "/" + path);
  return path;
}

std::vector<std::string> AudioMixer::FindMatchingGroups(const std::string& text) const {
  std::vector<std::string> out;
  std::size_t n;
  {
    // The lock covers just the count, because GroupPath takes the mutex itself. Groups are never
    // removed, so indices below n stay valid afterwards.
    std::lock_guard lock(mutex_);
    n = groups_.size();
  }
  for (std::size_t i = 0; i < n; ++i) {
    std::string path = GroupPath(static_cast<int>(i));
    // The whole path is searched, so "Master" matches every group. For a path without a slash
    // rfind gives npos, and npos + 1 wraps to 0, which keeps the full name.
    if (path.find(text) != std::string::npos) out.push_back(path.substr(path.rfind('/') + 1));
  }
  return out;
}

void AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group) {
  // FindGroup and AddGroup lock for themselves, so the lock here has to come after them. Exposing
  // a known parameter again points it at the new group.
  int g = FindGroup(group);
  if (g < 0) g = AddGroup(group);
  std::lock_guard lock(mutex_);
  for (Param& p : params_)
    if (p.name == parameter) {
      p.group = g;
      return;
    }
  params_.push_back({parameter, g});
}

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
  std::lock_guard lock(mutex_);
  for (const Param& p : params_)
    if (p.name == parameter) {
      // NaN and both infinities become silence before the clamp, so +infinity ends at -80 and not
      // at 20.
      if (!std::isfinite(dB)) dB = kSilenceDb;
      groups_[static_cast<std::size_t>(p.group)].db = mathf::Clamp(dB, kSilenceDb, 20.f);
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& dB) const {
  std::lock_guard lock(mutex_);
  for (const Param& p : params_)
    if (p.name == parameter) {
      dB = groups_[static_cast<std::size_t>(p.group)].db;
      return true;
    }
  return false;
}

// -20 dB gives 0.1 and 20 dB gives 10. The cut to exactly 0 lets a group at the bottom of the
// range mute fully instead of leaking 0.0001.
float AudioMixer::DbToGain(float dB) { return dB <= kSilenceDb ? 0.f : std::pow(10.f, dB / 20.f); }
float AudioMixer::GainToDb(float gain) { return 20.f * std::log10(std::max(gain, 0.0001f)); }

float AudioMixer::GroupGain(int group) const {
  std::lock_guard lock(mutex_);
  return GroupGainLocked(group);
}

float AudioMixer::GroupGainLocked(int group) const {
  float g = 1;
  // Decibels add along the chain as gains multiply: Master at -20 and Music at -20 give 0.1 × 0.1
  // = 0.01. One silent ancestor makes the product 0.
  for (int i = group; i >= 0 && i < static_cast<int>(groups_.size()); i = groups_[static_cast<std::size_t>(i)].parent)
    g *= DbToGain(groups_[static_cast<std::size_t>(i)].db);
  return g;
}

AudioMixer::VoiceId AudioMixer::Play(ClipPtr clip, const VoiceParams& p, double delaySeconds, double startSeconds) {
  if (!clip) return 0;
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  // 0 means "no voice" to callers, as in the null clip return above, so the counter steps over it
  // when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  v.clip = std::move(clip);
  v.p = p;
  // The delay counts output frames at the mixer's rate, while the start position counts clip
  // frames at the clip's rate. Half a second at 48000 Hz waits 24000 frames; a negative delay
  // starts at once.
  v.delay = std::max(0LL, std::llround(delaySeconds * rate_));
  v.pos = std::clamp(startSeconds * v.clip->sampleRate(), 0.0, static_cast<double>(v.clip->frames()));
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

const AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id && !v.done) return &v;
  return nullptr;
}

AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id && !v.done) return &v;
  return nullptr;
}

void AudioMixer::SetParams(VoiceId id, const VoiceParams& p) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(id)) v->p = p;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

bool AudioMixer::IsActive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return FindVoice(id) != nullptr;
}

bool AudioMixer::IsPaused(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindVoice(id);
  return v && v->p.paused;
}

double AudioMixer::Position(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindVoice(id);
  return v ? v->pos / v->clip->sampleRate() : 0.0;
}

void AudioMixer::Seek(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindVoice(id))
    v->pos = std::clamp(seconds * v->clip->sampleRate(), 0.0, static_cast<double>(v->clip->frames()));
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += v.done ? 0 : 1;
  return n;
}

long long AudioMixer::renderedFrames() const {
  std::lock_guard lock(mutex_);
  return rendered_;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames, float gain) const {
  const std::vector<float>& s = v.clip->samples();
  const long long n = v.clip->frames();
  // The clip is at the mixer's rate after loading; other rates are stepped through proportionally.
  const double step = std::max(0.0, static_cast<double>(v.p.pitch)) * v.clip->sampleRate() / rate_;
  // The gain runs in a straight line from the last block's value to the new one, since a jump
  // would click. A negative lastGain marks a voice not processed yet, which starts at its target.
  float g0 = v.lastGain < 0 ? gain : v.lastGain;
  const float dg = (gain - g0) / static_cast<float>(std::max(frames, 1));
  int i = 0;
  // Frames spent waiting leave out untouched. With a delay of 1500 and blocks of 1024, the first
  // block is all wait and the second starts the clip at frame 476.
  if (v.delay > 0) {
    long long wait = std::min<long long>(v.delay, frames);
    v.delay -= wait;
    i = static_cast<int>(wait);
  }
  if (n == 0) {
    if (!v.p.loop && v.delay == 0) v.done = true;
    v.lastGain = gain;
    return;
  }
  for (; i < frames; ++i) {
    // The end is tested before a frame is read, not after the step. A voice that lands exactly on
    // the end with the block's last frame is therefore still active until the next block.
    if (v.pos >= static_cast<double>(n)) {
      if (!v.p.loop) {
        v.done = true;
        break;
      }
      // fmod keeps the fraction, so a loop stays in time: in a 100-frame clip, position 100.5 goes
      // on at 0.5.
      v.pos = std::fmod(v.pos, static_cast<double>(n));
    }
    long long a = static_cast<long long>(v.pos);
    float t = static_cast<float>(v.pos - static_cast<double>(a));
    // Looping clips interpolate across the seam into their own start.
    long long b = a + 1 < n ? a + 1 : (v.p.loop ? 0 : a);
    float g = g0 + dg * static_cast<float>(i);
    std::size_t ia = static_cast<std::size_t>(a) * 2, ib = static_cast<std::size_t>(b) * 2;
    // Adds to what other voices wrote. Position 2.25 blends 75% of frame 2 with 25% of frame 3.
    out[2 * i] += g * (s[ia] + (s[ib] - s[ia]) * t);
    out[2 * i + 1] += g * (s[ia + 1] + (s[ib + 1] - s[ia + 1]) * t);
    v.pos += step;
  }
  v.lastGain = gain;
}

// Has to leave pos, delay, lastGain and done as MixVoice would, so a change to the stepping or end
// rules in one belongs in the other too.
void AudioMixer::AdvanceVoice(Voice& v, int frames, double step, float gain) {
  const long long n = v.clip->frames();
  int i = 0;
  if (v.delay > 0) {
    long long wait = std::min<long long>(v.delay, frames);
    v.delay -= wait;
    i = static_cast<int>(wait);
  }
  v.lastGain = gain;
  if (n == 0) {
    if (!v.p.loop && v.delay == 0) v.done = true;
    return;
  }
  const double end = static_cast<double>(n);
  // One clip frame per output frame from a whole position (the usual case): the sum is exact.
  if (step == 1.0 && v.pos == std::floor(v.pos) && v.pos < 9e15) {
    const long long k = frames - i;
    // The delay used up the whole block, so the position must not move or wrap.
    if (k <= 0) return;
    if (!v.p.loop) {
      const double left = std::max(0.0, end - v.pos);
      // Strictly less, to match the end test in the loop: in a 100-frame clip at position 40, 60
      // frames stop at 100 with the voice still active, and 61 finish it.
      if (left < static_cast<double>(k)) {
        v.pos = std::max(v.pos, end);
        v.done = true;
      } else {
        v.pos += static_cast<double>(k);
      }
      return;
    }
    // Wrapped where the mixing loop wraps: at the start of a frame that finds the position at the end.
    const long long q = static_cast<long long>(v.pos >= end ? std::fmod(v.pos, end) : v.pos);
    // The result lies in 1..n, because a wrap waits for the next frame. With n = 100 and q = 90, k
    // = 10 gives 100 and k = 11 gives 1.
    v.pos = static_cast<double>((q + k - 1) % n + 1);
    return;
  }
  for (; i < frames; ++i) {
    if (v.pos >= end) {
      if (!v.p.loop) {
        v.done = true;
        break;
      }
      v.pos = std::fmod(v.pos, end);
    }
    v.pos += step;
  }
}

void AudioMixer::Skip(int frames) {
  std::lock_guard lock(mutex_);
  skipped_.clear();
  skippedFrames_ = std::max(frames, 0);
  if (frames <= 0) return;  // as no Render at all
  for (Voice& v : voices_) {
    if (v.done || v.p.paused) continue;
    const float gain = v.p.volume * GroupGainLocked(v.p.group);
    // Copied before the voice advances, so MixSkipped starts from the position, delay and gain at
    // the start of the block. The copy also shares the clip, which keeps it alive if the voice is
    // erased below.
    skipped_.push_back({v, gain});
    const double step = std::max(0.0, static_cast<double>(v.p.pitch)) * v.clip->sampleRate() / rate_;
    AdvanceVoice(v, frames, step, gain);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  rendered_ += frames;
}

void AudioMixer::MixSkipped(std::vector<float>& out) const {
  std::lock_guard lock(mutex_);
  out.assign(static_cast<std::size_t>(skippedFrames_) * 2, 0.f);
  for (const Skipped& s : skipped_) {
    // Mixing changes the voice, so it works on a copy; repeated calls then give the same block.
    Voice v = s.voice;
    MixVoice(v, out.data(), skippedFrames_, s.gain);
  }
}

void AudioMixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    // A paused voice is passed over whole, so both its position and its remaining delay stand
    // still.
    if (v.done || v.p.paused) continue;
    MixVoice(v, out, frames, v.p.volume * GroupGainLocked(v.p.group));
  }
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  rendered_ += frames;
}

}  // namespace eng
