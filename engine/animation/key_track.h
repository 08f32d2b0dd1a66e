#pragma once
// Keyframed values of one or more floats over time, shared by clip curves, bone timelines and timelines.
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace eng {

enum class KeyEase { Linear, Smooth, Step };

struct KeyTrack {
  int dims = 1;
  std::vector<float> times;   // ascending
  std::vector<float> values;  // times.size() * dims
  KeyEase ease = KeyEase::Linear;

  bool empty() const { return times.empty(); }
  float EndTime() const { return times.empty() ? 0.f : times.back(); }
  // Clamped to the first and last keys outside their range.
  void Sample(float t, float* out) const;
};

// Reads rows [t, v...], [t, [v...]] or [t, "#rrggbb[aa]"]; every row needs the same width.
// wantDims 0 takes the width from the first row. Returns false with a message naming the row.
bool ReadKeyTrack(JsonView rows, int wantDims, KeyTrack& out, std::string& error);
// "linear", "smooth" or "step"; false for anything else.
bool ParseKeyEase(const std::string& name, KeyEase& out);

}  // namespace eng
