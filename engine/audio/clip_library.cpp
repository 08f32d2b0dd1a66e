/*
 * Turns a clip name into decoded stereo samples at the library's rate and remembers the result by
 * name. Find tries the cache, then searches the directories through PathOfLocked, then decodes
 * with LoadFile. A null entry records a failure, so a later Find returns at once without another
 * search or log line. Locate, LoadFile and Remember offer the same steps singly; LoadFile takes no
 * lock, so a caller can decode without holding up the cache.
 */
#include "engine/audio/clip_library.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <filesystem>

#include "engine/log/log.h"

namespace eng {
namespace {

bool FileExists(const std::string& p) {
  // The error_code overload reports failure by value, so an unreadable path counts as missing
  // instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

bool EndsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Returns stereo floats at toRate. Empty input gives an empty result with error left alone, so
// callers must judge failure by error and not by size.
std::vector<float> Convert(SDL_AudioFormat fmt, int channels, int rate, const Uint8* data, Uint32 bytes,
                           int toRate, std::string& error) {
  if (bytes == 0) return {};
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, fmt, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2, toRate) < 0) {
    error = SDL_GetError();
    return {};
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len × len_mult.
  std::vector<Uint8> buf(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult) + 16);
  std::memcpy(buf.data(), data, bytes);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return {};
  }
  // len_cvt is the size after conversion: 1000 bytes of 16-bit mono are 500 frames, which at an
  // unchanged rate become 4000 bytes, or 1000 floats. When no conversion is needed the input
  // already has the target format.
  int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
  std::vector<float> out(static_cast<std::size_t>(outBytes) / sizeof(float));
  std::memcpy(out.data(), buf.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace

std::vector<float> ConvertToStereo(const std::vector<float>& in, int channels, int fromRate, int toRate) {
  // The message is dropped, so a failed conversion returns an empty vector just as empty input
  // does.
  std::string err;
  if (in.empty()) return {};
  return Convert(AUDIO_F32SYS, channels, fromRate, reinterpret_cast<const Uint8*>(in.data()),
                 static_cast<Uint32>(in.size() * sizeof(float)), toRate, err);
}

ClipLibrary::ClipLibrary(int sampleRate) : rate_(sampleRate) {}

std::vector<std::string> ClipLibrary::DefaultDirs(const std::string& contentAudioDir) {
  std::vector<std::string> dirs{contentAudioDir};
#ifdef ENG_GENERATED_AUDIO_DIR
  dirs.push_back(ENG_GENERATED_AUDIO_DIR);
#endif
  if (char* base = SDL_GetBasePath()) {
    // SDL's base path ends in a separator, so none is added. The string belongs to the caller and
    // is null when the platform cannot tell.
    dirs.push_back(std::string(base) + "generated/audio");
    SDL_free(base);
  }
  return dirs;
}

void ClipLibrary::Put(ClipPtr clip) {
  std::lock_guard lock(mutex_);
  // The clip's own name is the key, so clip must not be null. An earlier entry of that name is
  // replaced.
  cache_[clip->name()] = std::move(clip);
}

bool ClipLibrary::Cached(const std::string& name, ClipPtr& out) {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(name);
  if (it == cache_.end()) return false;
  // True with a null out means the name is known to have failed; false means nobody has tried it
  // yet.
  out = it->second;
  return true;
}

void ClipLibrary::Remember(const std::string& name, ClipPtr clip) {
  std::lock_guard lock(mutex_);
  cache_[name] = std::move(clip);
}

// Needs the mutex held, as it writes to the cache. Earlier directories win, and within one
// directory .wav wins over .ogg. The extension test is case-sensitive, so "a.WAV" is tried as
// "a.WAV.wav".
std::string ClipLibrary::PathOfLocked(const std::string& name) {
  bool hasExt = EndsWith(name, ".wav") || EndsWith(name, ".ogg");
  for (const std::string& d : dirs_) {
    for (const char* ext : {".wav", ".ogg"}) {
      std::string p = hasExt ? d + "/" + name : d + "/" + name + ext;
      if (FileExists(p)) return p;
      // A name with its own extension has one candidate per directory; a second pass would test
      // the same path.
      if (hasExt) break;
    }
  }
  std::string where;
  for (const std::string& d : dirs_) where += (where.empty() ? "" : ", ") + d;
  log::Warning("Audio clip '" + name + "' not found (looked in " + where + ")");
  cache_[name] = nullptr;
  return {};
}

std::string ClipLibrary::Locate(const std::string& name) {
  std::lock_guard lock(mutex_);
  return PathOfLocked(name);
}

ClipPtr ClipLibrary::Find(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  const std::string path = PathOfLocked(name);
  if (path.empty()) return nullptr;
  // Decoding happens under the lock: two threads asking for the same new name decode it once, but
  // every other lookup waits meanwhile.
  ClipPtr clip = LoadFile(path, name);
  cache_[name] = clip;
  return clip;
}

ClipPtr ClipLibrary::LoadFile(const std::string& path, const std::string& name) const {
  std::string error;
  ClipPtr clip = Decode(path, name, rate_, error);
  if (!clip) log::Error("Audio file '" + path + "': " + error);
  return clip;
}

ClipPtr ClipLibrary::Decode(const std::string& path, const std::string& name, int sampleRate, std::string& error) {
  std::vector<float> stereo;
  if (EndsWith(path, ".ogg")) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
      error = "not an Ogg Vorbis stream";
      return nullptr;
    }
    vorbis_info* info = ov_info(&vf, -1);
    int ch = info->channels;
    int rate = static_cast<int>(info->rate);
    std::vector<float> inter;
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      // Fills one array per channel and returns samples per channel, which the loops below
      // interleave. 0 is the end of the stream.
      long n = ov_read_float(&vf, &pcm, 4096, &section);
      if (n < 0) {
        error = "corrupt data at sample " + std::to_string(inter.size() / static_cast<std::size_t>(ch));
        break;
      }
      if (n == 0) break;
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < ch; ++c) inter.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    if (error.empty()) stereo = Convert(AUDIO_F32SYS, ch, rate, reinterpret_cast<const Uint8*>(inter.data()),
                                        static_cast<Uint32>(inter.size() * sizeof(float)), sampleRate, error);
  } else {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &len)) {
      error = SDL_GetError();
      return nullptr;
    }
    stereo = Convert(spec.format, spec.channels, spec.freq, data, len, sampleRate, error);
    // Convert has copied the samples, so SDL's buffer is freed here whether or not it succeeded.
    SDL_FreeWAV(data);
  }
  // A decode error discards even the samples read before it. A file with no samples is no error
  // and gives a clip of 0 frames.
  if (!error.empty()) return nullptr;
  // The clip carries the target rate, not the file's, because the samples were already resampled.
  return std::make_shared<AudioClip>(name, std::move(stereo), sampleRate);
}

}  // namespace eng
