/*
 * Builds an AnimatorController from its JSON, turning the state and parameter names used by
 * transitions into indices. Parameters are read first, then states, then transitions, because a
 * transition looks up names in the lists filled before it. The sections append to one shared
 * controller and stop at the first fault, which is written to the caller's error string, and the
 * partly filled controller is then dropped. Loading by name and the --validate pass run the same
 * parse, so both apply the same rules.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/validate.h"

namespace eng {

// Exact, case-sensitive search. The index found is what transitions store, so the order of states
// must not change after parsing. -1 means not found.
int AnimatorController::FindState(const std::string& state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameter) return static_cast<int>(i);
  return -1;
}

namespace {

// Holds references only, so the controller and the error string must outlive it. Its methods
// return false once error has been filled.
struct Parser {
  AnimatorController& c;
  std::string& error;

  // Returns false in every case, so a caller can report and leave with a single return statement.
  bool Fail(const std::string& field, const std::string& message) {
    error = c.file + ": " + field + ": " + message;
    return false;
  }

  bool Parameters(JsonView list) {
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return Fail("parameters", "expected an array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string where = "parameters[" + std::to_string(i) + "]";
      AnimatorParameter p;
      std::string type;
      if (!j.Get("name").GetString(p.name) || p.name.empty()) return Fail(where + ".name", "missing");
      if (!j.Get("type").GetString(type)) return Fail(where + ".type", "missing");
      if (type == "bool") p.type = AnimatorParameterType::Bool;
      else if (type == "int") p.type = AnimatorParameterType::Int;
      else if (type == "float") p.type = AnimatorParameterType::Float;
      else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
      else return Fail(where + ".type", "unknown type \"" + type + "\"");
      // A bool is tried first and stored as 1 or 0, then a number. With no default the value stays
      // 0, while a string, for example, is rejected.
      JsonView d = j.Get("default");
      bool b;
      if (d.GetBool(b)) p.defaultValue = b ? 1.f : 0.f;
      else if (!d.IsMissing() && !d.GetFloat(p.defaultValue)) return Fail(where + ".default", "expected a bool or number");
      // Must run before the push_back, or the parameter would find itself and count as a
      // duplicate.
      if (c.FindParameter(p.name) >= 0) return Fail(where + ".name", "duplicate parameter \"" + p.name + "\"");
      c.parameters.push_back(p);
    }
    return true;
  }

  bool States(JsonView list) {
    // At least one state is required, which keeps index 0 valid as the default state when the file
    // names none.
    if (!list.IsArray() || list.Size() == 0) return Fail("states", "expected a non-empty array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string where = "states[" + std::to_string(i) + "]";
      AnimatorState s;
      if (!j.Get("name").GetString(s.name) || s.name.empty()) return Fail(where + ".name", "missing");
      s.clip = s.name;
      j.Get("clip").GetString(s.clip);
      if (!j.Get("length").IsMissing() && (!j.Get("length").GetFloat(s.length) || s.length < 0))
        return Fail(where + ".length", "expected a length in seconds >= 0");
      if (!j.Get("loop").IsMissing() && !j.Get("loop").GetBool(s.loop)) return Fail(where + ".loop", "expected a bool");
      if (!j.Get("speed").IsMissing() && !j.Get("speed").GetFloat(s.speed)) return Fail(where + ".speed", "expected a number");
      JsonView curves = j.Get("curves");
      // The array test sits in the loop condition, so a state without curves simply runs no
      // iterations. The events loop below works the same way.
      for (std::size_t k = 0; curves.IsArray() && k < curves.Size(); ++k) {
        PropertyCurve pc;
        std::string e;
        if (!ReadPropertyCurve(curves.At(k), pc, e)) return Fail(where + ".curves[" + std::to_string(k) + "]", e);
        // The clip is stretched to reach its last key: a length of 1 with a curve ending at 1.5
        // becomes 1.5, and an omitted length becomes the latest curve end. Events do not extend
        // it.
        s.length = std::max(s.length, pc.keys.EndTime());
        s.curves.push_back(std::move(pc));
      }
      JsonView events = j.Get("events");
      for (std::size_t k = 0; events.IsArray() && k < events.Size(); ++k) {
        AnimationEventKey ev;
        std::string ew = where + ".events[" + std::to_string(k) + "]";
        if (!events.At(k).Get("time").GetFloat(ev.time) || ev.time < 0) return Fail(ew + ".time", "expected a time >= 0");
        if (!events.At(k).Get("function").GetString(ev.function) || ev.function.empty())
          return Fail(ew + ".function", "missing");
        s.events.push_back(ev);
      }
      // The stable sort keeps events that share a time in their file order.
      std::stable_sort(s.events.begin(), s.events.end(),
                       [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
      if (c.FindState(s.name) >= 0) return Fail(where + ".name", "duplicate state \"" + s.name + "\"");
      c.states.push_back(std::move(s));
    }
    return true;
  }

  bool Condition(JsonView j, const std::string& where, TransitionCondition& cond) {
    std::string param, mode;
    if (!j.Get("parameter").GetString(param)) return Fail(where + ".parameter", "missing");
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) return Fail(where + ".parameter", "unknown parameter \"" + param + "\"");
    auto type = c.parameters[cond.parameter].type;
    // The fallback suits triggers and bools only. An int or float without a mode gets "true" and
    // is then turned down by the fit check below, so numeric conditions have to name their
    // comparison.
    if (!j.Get("mode").GetString(mode))
      mode = type == AnimatorParameterType::Trigger ? "trigger" : "true";
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"true", ConditionMode::True},       {"false", ConditionMode::False},   {"greater", ConditionMode::Greater},
        {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual},
        {"trigger", ConditionMode::Trigger}};
    bool found = false;
    for (auto& [n, m] : kModes)
      if (mode == n) { cond.mode = m; found = true; }
    if (!found) return Fail(where + ".mode", "unknown mode \"" + mode + "\"");
    bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    bool numericMode = cond.mode != ConditionMode::True && cond.mode != ConditionMode::False &&
                       cond.mode != ConditionMode::Trigger;
    // Two tests pair modes with types. A bool with "greater" fails the first, since only the mode
    // is numeric. A trigger with "true" passes the first, as neither side is numeric, but fails
    // the second, because triggers accept the trigger mode alone.
    if (numeric != numericMode || (cond.mode == ConditionMode::Trigger) != (type == AnimatorParameterType::Trigger))
      return Fail(where + ".mode", "mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
    if (!j.Get("threshold").IsMissing() && !j.Get("threshold").GetFloat(cond.threshold))
      return Fail(where + ".threshold", "expected a number");
    return true;
  }

  bool Transitions(JsonView list) {
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return Fail("transitions", "expected an array");
    for (std::size_t i = 0; i < list.Size(); ++i) {
      JsonView j = list.At(i);
      std::string where = "transitions[" + std::to_string(i) + "]";
      AnimatorTransition t;
      std::string from, to;
      if (!j.Get("from").GetString(from)) return Fail(where + ".from", "missing");
      if (!j.Get("to").GetString(to)) return Fail(where + ".to", "missing");
      // -1 stands both for any state and for a failed lookup, so the next line checks the word
      // itself to tell them apart. This makes "Any" a reserved word in "from"; "to" has no such
      // meaning and must name a real state.
      t.from = from == "Any" ? -1 : c.FindState(from);
      if (from != "Any" && t.from < 0) return Fail(where + ".from", "unknown state \"" + from + "\"");
      t.to = c.FindState(to);
      if (t.to < 0) return Fail(where + ".to", "unknown state \"" + to + "\"");
      if (!j.Get("duration").IsMissing() && (!j.Get("duration").GetFloat(t.duration) || t.duration < 0))
        return Fail(where + ".duration", "expected seconds >= 0");
      if (!j.Get("hasExitTime").IsMissing() && !j.Get("hasExitTime").GetBool(t.hasExitTime))
        return Fail(where + ".hasExitTime", "expected a bool");
      if (!j.Get("exitTime").IsMissing() && (!j.Get("exitTime").GetFloat(t.exitTime) || t.exitTime < 0))
        return Fail(where + ".exitTime", "expected a normalised time >= 0");
      JsonView conds = j.Get("conditions");
      for (std::size_t k = 0; conds.IsArray() && k < conds.Size(); ++k) {
        TransitionCondition cond;
        // Condition has already written the precise message, so this returns plain false; calling
        // Fail here would overwrite it.
        if (!Condition(conds.At(k), where + ".conditions[" + std::to_string(k) + "]", cond)) return false;
        t.conditions.push_back(cond);
      }
      // Without either it would fire on every update.
      if (t.conditions.empty() && !t.hasExitTime) return Fail(where, "needs conditions or an exit time");
      c.transitions.push_back(t);
    }
    return true;
  }
};

}  // namespace

// Returns null with error filled on a fault. On success error is left as the caller passed it, so
// test the pointer and not the string.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const std::string& name, const std::string& file,
                                                                  JsonView root, std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->file = file;
  // The file name has to be set before this parser is used, because Fail puts it at the front of
  // each message.
  Parser p{*c, error};
  if (!root.IsObject()) {
    p.Fail("(root)", "expected an object");
    return nullptr;
  }
  if (!p.Parameters(root.Get("parameters")) || !p.States(root.Get("states")) || !p.Transitions(root.Get("transitions")))
    return nullptr;
  std::string def;
  // Without a "defaultState" string the index stays 0, the first state listed. The lookup needs
  // the states already parsed.
  if (root.Get("defaultState").GetString(def)) {
    c->defaultState = c->FindState(def);
    if (c->defaultState < 0) {
      p.Fail("defaultState", "unknown state \"" + def + "\"");
      return nullptr;
    }
  }
  return c;
}

namespace {
// --validate reads every controller of the content.
[[maybe_unused]] const bool kValidatorAdded = [] {
  // Registration happens during static initialisation; the bool exists only to give that call a
  // place to run.
  AddContentValidator([](Content& content, std::vector<std::string>& errors) {
    CheckContentFiles(
        content, "animation", ".controller.json",
        [](const std::string& file, JsonView root, std::vector<std::string>& errs) {
          // Takes what follows the first slash and cuts the suffix, so
          // animation/door.controller.json gives "door". The cut relies on the file ending in that
          // suffix.
          std::string name = file.substr(file.find('/') + 1);
          name.resize(name.size() - std::string(".controller.json").size());
          std::string error;
          // The parsed controller is discarded and only its message kept. Parsing stops at the
          // first fault, so a file adds at most one error here.
          if (!ParseAnimatorController(name, file, root, error)) errs.push_back(error);
        },
        errors);
  });
  return true;
}();
}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(Content& content, const std::string& name,
                                                                 std::string& error) {
  std::string file = content.PathOf("animation/" + name + ".controller.json");
  // The document is only borrowed from the content object, so it is not freed here. The controller
  // is parsed afresh on each call and is not shared between callers.
  const JsonDoc* doc = content.Document(file, error);
  if (!doc) return nullptr;
  return ParseAnimatorController(name, file, doc->Root(), error);
}

}  // namespace eng
