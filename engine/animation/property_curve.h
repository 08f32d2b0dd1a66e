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
#include <unordered_map>
#include <vector>

#include "engine/animation/key_track.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Object;
class Behaviour;
template <class B>
struct FieldDesc;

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
  // Names the clip in messages ("<file>: state \"<state>\""), made only when there is something to say.
  struct Where {
    const std::string& file;
    const std::string& state;
    std::string Text() const { return file + ": state \"" + state + "\""; }
  };
  // Bad bindings are logged once each. `values` holds `count` floats.
  void Apply(Object& root, const PropertyCurve& curve, const float* values, std::size_t count, const Where& where);

 private:
  enum class Kind { Position, PositionX, PositionY, Rotation, Scale, ScaleX, ScaleY, Active, Field };
  struct Target {
    Ref<Object> object;
    Vec3 restPosition, restScale;
    float restRotation = 0;
    Ref<Behaviour> behaviour;
    const FieldDesc<Behaviour>* field = nullptr;
    std::string fieldType;
    Kind kind = Kind::Field;
    bool ok = false;
  };
  Target& Bind(Object& root, const PropertyCurve& curve, const Where& where);
  // One target per path and property, shared by the states that animate it (one rest pose).
  std::map<std::string, Target> targets_;
  // Each curve's target, found once: no key to build and look up every frame.
  std::unordered_map<const PropertyCurve*, Target*> byCurve_;
};

}  // namespace eng
