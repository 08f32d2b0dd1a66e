#pragma once
// A clip curve: keyframes driving one property of the animated object or of a child by path.
//   position, position.x, position.y  offset from the rest position
//   rotation                          degrees added to the rest rotation
//   scale, scale.x, scale.y           factor on the rest scale
//   active                            shown while the value is above 0.5
//   <Behaviour>.<field>               a declared float, int, bool, Color, Vector2 or Vector3 field,
//                                     e.g. "SpriteRenderer.color"
#include <map>
#include <string>
#include <vector>

#include "engine/animation/key_track.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Object;
class Behaviour;

struct PropertyCurve {
  std::string path;
  std::string property;
  KeyTrack keys;
  std::string Key() const { return path + "|" + property; }
};

// Reads {"path": "...", "property": "...", "keys": [[t, v...]], "ease": "linear"}.
bool ReadPropertyCurve(JsonView j, PropertyCurve& out, std::string& error);

// Writes sampled curve values into one object tree; remembers each target's rest transform.
class CurveBinder {
 public:
  // `where` names the clip in messages; bad bindings are logged once each.
  void Apply(Object& root, const PropertyCurve& curve, const std::vector<float>& values, const std::string& where);

 private:
  struct Target {
    Ref<Object> object;
    Vec3 restPosition, restScale;
    float restRotation = 0;
    Ref<Behaviour> behaviour;
    std::string fieldType;
    bool ok = false;
  };
  Target& Bind(Object& root, const PropertyCurve& curve, const std::string& where);
  std::map<std::string, Target> targets_;
};

}  // namespace eng
