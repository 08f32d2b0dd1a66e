/*
 * Holds one sound in memory; the pointer alias shares it as const, so several voices can read the
 * same samples without copying them.
 */
#pragma once
// A decoded sound: interleaved stereo float samples at the mixer's rate.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kChannels = 2;
  AudioClip(std::string name, std::vector<float> stereo, int sampleRate)
      : name_(std::move(name)), samples_(std::move(stereo)), rate_(sampleRate) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  // A frame is one left/right pair: 96000 floats make 48000 frames, which length() reports as 1
  // second at 48000 Hz.
  int frames() const { return static_cast<int>(samples_.size() / kChannels); }
  float length() const { return rate_ > 0 ? static_cast<float>(frames()) / static_cast<float>(rate_) : 0.f; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int rate_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
