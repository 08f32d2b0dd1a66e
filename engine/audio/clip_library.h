#pragma once
// Finds clips by name and keeps them decoded for the run. A name "x" is looked up as
// <content>/audio/x.wav, <content>/audio/x.ogg, then x.wav in the generated folders: the one the build
// wrote (ENG_GENERATED_AUDIO_DIR) and <executable dir>/generated/audio. WAV goes through SDL_LoadWAV and
// SDL_AudioCVT; OGG Vorbis through libvorbisfile.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = 48000);
  // Folders searched in order; the defaults are set by the audio system.
  void SetSearchDirs(std::vector<std::string> dirs) { dirs_ = std::move(dirs); }
  const std::vector<std::string>& searchDirs() const { return dirs_; }
  // The default folders: content audio first, then the generated ones.
  static std::vector<std::string> DefaultDirs(const std::string& contentAudioDir);

  // nullptr (with one warning naming the clip and the folders) when no file has the name.
  ClipPtr Find(const std::string& name);
  // Decodes one file; nullptr with an error naming the file and the fault.
  ClipPtr LoadFile(const std::string& path, const std::string& name) const;
  // Adds a clip made in code (tests, tools).
  void Put(ClipPtr clip);

  // Decoding off the main loop (long music): Cached, Locate and Remember on the main loop around Decode.
  // Cached tells whether the name was looked up before (out is then its clip, nullptr for a miss);
  // Locate finds the file a name stands for ("" with Find's warning, remembered as a miss);
  // Decode runs anywhere, touches neither the library nor the log, and leaves the fault in error;
  // Remember stores its result (nullptr remembers a failure, which Find then does not retry).
  bool Cached(const std::string& name, ClipPtr& out);
  std::string Locate(const std::string& name);
  static ClipPtr Decode(const std::string& path, const std::string& name, int sampleRate, std::string& error);
  void Remember(const std::string& name, ClipPtr clip);
  int sampleRate() const { return rate_; }

 private:
  std::string PathOfLocked(const std::string& name);  // Locate with the lock held
  int rate_;
  std::vector<std::string> dirs_;
  std::map<std::string, ClipPtr> cache_;  // nullptr remembers a miss
  std::mutex mutex_;
};

// Interleaved float samples of any channel count and rate to stereo at the given rate.
std::vector<float> ConvertToStereo(const std::vector<float>& in, int channels, int fromRate, int toRate);

}  // namespace eng
