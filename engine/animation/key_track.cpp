/*
 * Reads keyframe rows from JSON into two flat arrays, times and values, and interpolates between
 * them at a requested time. Reading enforces one width for all rows and times that never go
 * backwards; sampling depends on both for its binary search and for finding key k's values at k *
 * dims.
 */
#include "engine/animation/key_track.h"

#include <algorithm>

namespace eng {

// The caller provides room for dims floats in out. An empty track writes zeros.
void KeyTrack::Sample(float t, float* out) const {
  const std::size_t n = times.size();
  if (n == 0) {
    for (int d = 0; d < dims; ++d) out[d] = 0;
    return;
  }
  // Finds the first key strictly later than t, so 0 means before the first key and n means at or
  // past the last. With times 0, 1, 1, 2 and t = 1 it gives 3, so the later of the two equal keys
  // is used and the value jumps there.
  std::size_t hi = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  if (hi == 0 || hi == n) {
    std::size_t k = hi == 0 ? 0 : n - 1;
    for (int d = 0; d < dims; ++d) out[d] = values[k * dims + d];
    return;
  }
  std::size_t lo = hi - 1;
  float span = times[hi] - times[lo];
  // For keys almost at the same time the later one is taken, avoiding a division by a tiny span.
  float f = span > 1e-6f ? (t - times[lo]) / span : 1.f;
  if (ease == KeyEase::Step) f = 0;
  // Eases in and out with zero slope at both keys: 0.25 becomes 0.15625, while 0.5 stays 0.5.
  if (ease == KeyEase::Smooth) f = f * f * (3 - 2 * f);
  for (int d = 0; d < dims; ++d) {
    float a = values[lo * dims + d], b = values[hi * dims + d];
    out[d] = a + (b - a) * f;
  }
}

namespace {
bool ReadHexColour(const std::string& s, float* out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned long n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (v < 0) return false;
    n = n * 16 + static_cast<unsigned long>(v);
  }
  // Six digits get full alpha, so both forms unpack alike: "#ff8000" becomes ff8000ff, giving 1,
  // about 0.502, 0 and 1.
  if (s.size() == 7) n = (n << 8) | 0xff;
  for (int k = 0; k < 4; ++k) out[k] = ((n >> (24 - 8 * k)) & 0xff) / 255.f;
  return true;
}

// The values of one row after its time.
bool RowValues(JsonView row, std::vector<float>& vals) {
  // Numbers, colours, arrays and bools may be mixed in a row and are appended in order; a colour
  // always adds four values. A row that yields none, such as [0, []], is refused.
  vals.clear();
  for (std::size_t i = 1; i < row.Size(); ++i) {
    JsonView v = row.At(i);
    float f;
    std::string s;
    if (v.GetFloat(f)) {
      vals.push_back(f);
    } else if (v.GetString(s)) {
      float c[4];
      if (!ReadHexColour(s, c)) return false;
      vals.insert(vals.end(), c, c + 4);
    } else if (v.IsArray()) {
      for (std::size_t k = 0; k < v.Size(); ++k) {
        if (!v.At(k).GetFloat(f)) return false;
        vals.push_back(f);
      }
    } else {
      bool b;
      if (!v.GetBool(b)) return false;
      vals.push_back(b ? 1.f : 0.f);
    }
  }
  return !vals.empty();
}
}  // namespace

bool ReadKeyTrack(JsonView rows, int wantDims, KeyTrack& out, std::string& error) {
  if (!rows.IsArray() || rows.Size() == 0) {
    error = "expected a non-empty array of keys [time, value...]";
    return false;
  }
  KeyTrack t;
  // Rows carry no easing, so the one already set in out is kept when the track is replaced.
  t.ease = out.ease;
  t.dims = wantDims;
  std::vector<float> vals;
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    JsonView row = rows.At(i);
    float time;
    if (!row.IsArray() || row.Size() < 2 || !row.At(0).GetFloat(time) || !RowValues(row, vals)) {
      error = "key " + std::to_string(i) + " is not [time, value...]: " + row.Dump();
      return false;
    }
    if (t.dims == 0) t.dims = static_cast<int>(vals.size());
    if (static_cast<int>(vals.size()) != t.dims) {
      error = "key " + std::to_string(i) + " has " + std::to_string(vals.size()) + " values, expected " +
              std::to_string(t.dims);
      return false;
    }
    // Equal times are allowed, which is how a track makes an instant jump.
    if (!t.times.empty() && time < t.times.back()) {
      error = "key " + std::to_string(i) + " is earlier than the key before it";
      return false;
    }
    t.times.push_back(time);
    t.values.insert(t.values.end(), vals.begin(), vals.end());
  }
  out = std::move(t);
  return true;
}

// An unknown name leaves out unchanged.
bool ParseKeyEase(const std::string& name, KeyEase& out) {
  if (name == "linear") out = KeyEase::Linear;
  else if (name == "smooth") out = KeyEase::Smooth;
  else if (name == "step") out = KeyEase::Step;
  else return false;
  return true;
}

}  // namespace eng
