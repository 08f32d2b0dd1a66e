#pragma once
// A character's skeleton as authored in content/animation/<name>.skeleton.json:
// {
//   "bones": [{"name": "root"}, {"name": "body", "parent": "root", "position": [0, 0.5], "rotation": 0, "scale": [1, 1]}],
//   "parts": [{"name": "belly", "bone": "body", "shape": "ellipse|circle|capsule|roundedRect|polygon|line",
//              "center": [0, 0], "size": [1, 0.9], "radius": 0.1, "a": [0, 0], "b": [0, 1], "width": 0.05,
//              "points": [[0, 0], [1, 0], [0, 1]], "rotation": 0, "color": "#f0b030", "gradient": "#c07818",
//              "outline": "#5a3a1a", "outlineWidth": 0.04, "order": 0, "alpha": 1}],
//   "skins": {"autumn": {"belly": "#e08a1e"}},
//   "mix": {"default": 0.15, "pairs": [{"from": "walk", "to": "idle", "duration": 0.3}]},
//   "animations": {"idle": {"duration": 1.2, "ease": "smooth",
//                           "bones": {"body": {"rotate": [[0, 0], [0.6, 3]], "translate": [[0, 0, 0]], "scale": [[0, 1, 1]]}},
//                           "parts": {"eyes": {"alpha": [[0, 1], [0.5, 0]]}}}}
// }
// Bone keys are offsets from the setup pose: degrees added, units added, scale factors multiplied.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/key_track.h"
#include "engine/core/math.h"

namespace eng {

class Content;

struct BoneData {
  std::string name;
  int parent = -1;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

enum class PartShape { Ellipse, Circle, Capsule, RoundedRect, Polygon, Line };

struct PartData {
  std::string name;
  int bone = 0;
  PartShape shape = PartShape::Ellipse;
  Vec2 center, size{1, 1};
  float radius = 0.1f;
  Vec2 a, b;
  float width = 0.05f;
  std::vector<Vec2> points;
  float rotation = 0;
  Color color{1, 1, 1, 1};
  bool gradient = false;
  Color gradientColor{1, 1, 1, 1};
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
  int order = 0;
  float alpha = 1;  // setup opacity; animations key it to show or hide expressions
};

struct BoneTimeline {
  int bone = 0;
  KeyTrack rotate, translate, scale;
};

struct PartTimeline {
  int part = 0;
  KeyTrack alpha;
};

// One named animation of a skeleton.
struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<PartTimeline> parts;
};

struct SkeletonData {
  std::string name;
  std::string file;
  std::vector<BoneData> bones;
  std::vector<PartData> parts;
  std::map<std::string, SkeletonClip> animations;
  std::map<std::string, std::map<std::string, Color>> skins;  // skin -> part -> colour
  float defaultMix = 0;
  std::map<std::pair<std::string, std::string>, float> mixes;

  const SkeletonClip* FindAnimation(const std::string& animation) const;
  int FindBone(const std::string& bone) const;
  int FindPart(const std::string& part) const;
  // The per-pair mix, else the default.
  float GetMix(const std::string& from, const std::string& to) const;
};

// Parses a skeleton; faults are "file: field: message" and loading fails.
std::shared_ptr<const SkeletonData> ParseSkeletonData(const std::string& name, const std::string& file, JsonView root,
                                                      std::string& error);
// content/animation/<name>.skeleton.json through the content cache.
std::shared_ptr<const SkeletonData> LoadSkeletonData(Content& content, const std::string& name, std::string& error);

}  // namespace eng
