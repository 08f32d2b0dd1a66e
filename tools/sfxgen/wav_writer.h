#pragma once
#include <string>

#include "synth.h"

namespace sfxgen {
// 16-bit PCM stereo; false when the file cannot be written.
bool WriteWav(const std::string& path, const Stereo& s, int rate);
}
