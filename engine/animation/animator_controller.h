#pragma once
// An animation state machine as authored in content/animation/<name>.controller.json:
// {
//   "parameters": [{"name": "isOpen", "type": "bool|int|float|trigger", "default": false}],
//   "defaultState": "Closed",
//   "states": [{"name": "Closed", "length": 1, "loop": true, "speed": 1,
//               "curves": [{"path": "Lid", "property": "rotation", "keys": [[0, 0], [1, 90]]}],
//               "events": [{"time": 0.5, "function": "DropBrick"}]}],
//   "transitions": [{"from": "Closed" or "Any", "to": "Open", "duration": 0.1,
//                    "hasExitTime": false, "exitTime": 1,
//                    "conditions": [{"parameter": "isOpen", "mode": "true|false|greater|less|equals|notEqual|trigger",
//                                    "threshold": 0}]}]
// }
// A state's clip has the state's name unless "clip" names it; exit times are normalised (1 = one clip length).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/property_curve.h"

namespace eng {

class Content;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers as 0/1
};

struct AnimationEventKey {
  float time = 0;
  std::string function;
};

struct AnimatorState {
  std::string name;
  std::string clip;   // clip name
  float length = 0;   // seconds; 0 means the state has no clip
  bool loop = false;
  float speed = 1;
  std::vector<PropertyCurve> curves;
  std::vector<AnimationEventKey> events;  // by time
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual, Trigger };

struct TransitionCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  float duration = 0;  // cross-fade seconds
  bool hasExitTime = false;
  float exitTime = 1;
  std::vector<TransitionCondition> conditions;
};

struct AnimatorController {
  std::string name;
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(const std::string& state) const;
  int FindParameter(const std::string& parameter) const;
};

// Parses a controller; every fault is reported as "file: field: message" and loading fails.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const std::string& name, const std::string& file,
                                                                  JsonView root, std::string& error);
// content/animation/<name>.controller.json through the content cache.
std::shared_ptr<const AnimatorController> LoadAnimatorController(Content& content, const std::string& name,
                                                                 std::string& error);

}  // namespace eng
