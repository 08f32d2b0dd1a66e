#pragma once
// A scene reference held by behaviours that change or stream scenes: the scene's name in the build.
#include <string>

#include "engine/core/fields.h"

namespace beehive {

struct SceneField {
  std::string sceneName;

  const std::string& SceneName() const { return sceneName; }
  operator const std::string&() const { return sceneName; }
  bool IsSet() const { return !sceneName.empty(); }
  bool operator==(const SceneField&) const = default;
};

}  // namespace beehive

// Authored as the scene's name ("lvl_beehiveBeginningLvl") or as {"sceneName": "..."}.
template <>
struct eng::FieldTraits<beehive::SceneField> {
  static std::string Name() { return "SceneField"; }
  static bool Read(beehive::SceneField& v, JsonView j, ReadContext& c);
  static void Write(const beehive::SceneField& v, JsonOut o, WriteContext&);
  static void Copy(const beehive::SceneField& s, beehive::SceneField& d, CopyContext&) { d = s; }
};
