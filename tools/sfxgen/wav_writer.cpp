/*
 * Builds a complete WAV file in memory, header first and then interleaved left and right samples,
 * and writes it in one go. Put16 and Put32 emit the low byte first, as the format requires,
 * whatever the machine's byte order.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sfxgen {
namespace {
void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
}  // namespace

bool WriteWav(const std::string& path, const Stereo& s, int rate) {
  const std::uint32_t frames = static_cast<std::uint32_t>(s.l.size());
  const std::uint32_t dataBytes = frames * 4;
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than the full 44-byte header.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 2);
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate) * 4);
  Put16(b, 4);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    for (float v : {s.l[i], s.r[i]})
      Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f))));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose flushes buffered data and can fail itself, so its result counts too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace sfxgen
