/*
 * Reads a scene reference from a bare string or an object and writes it back as a bare string, so
 * {"sceneName": "a"} is saved as "a". The target is assigned only after every check has passed, so
 * a failed read leaves its old value.
 */
#include "game/core/scene_field.h"

namespace eng {

bool FieldTraits<beehive::SceneField>::Read(beehive::SceneField& v, JsonView j, ReadContext& c) {
  std::string name;
  if (j.IsObject()) {
    for (const auto& key : j.Keys())
      if (key != "sceneName" && key != "sceneAsset") {
        c.Error("unknown key \"" + key + "\" in a scene field");
        return false;
      }
    // An object without sceneName is accepted and gives an unset field; sceneAsset is allowed as a
    // key but its value is not read.
    JsonView n = j.Get("sceneName");
    if (!n.IsMissing() && !n.GetString(name)) return fielddetail::Fail(c, n, "a scene name");
  } else if (!j.GetString(name)) {
    return fielddetail::Fail(c, j, "a scene name or {\"sceneName\": ...}");
  }
  // An empty name means "no scene" and skips the lookup, as does a context that supplies no
  // sceneExists check.
  if (!name.empty() && c.sceneExists && !c.sceneExists(name)) {
    c.Error("unknown scene \"" + name + "\"");
    return false;
  }
  v.sceneName = name;
  return true;
}

void FieldTraits<beehive::SceneField>::Write(const beehive::SceneField& v, JsonOut o, WriteContext&) {
  o.SetString(v.sceneName);
}

}  // namespace eng
