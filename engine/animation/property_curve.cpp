#include "engine/animation/property_curve.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"

namespace eng {

bool ReadPropertyCurve(JsonView j, PropertyCurve& out, std::string& error) {
  if (!j.IsObject()) {
    error = "a curve must be an object";
    return false;
  }
  j.Get("path").GetString(out.path);
  if (!j.Get("property").GetString(out.property) || out.property.empty()) {
    error = "field \"property\" is missing";
    return false;
  }
  std::string ease = "linear";
  j.Get("ease").GetString(ease);
  if (!ParseKeyEase(ease, out.keys.ease)) {
    error = "field \"ease\": unknown ease \"" + ease + "\"";
    return false;
  }
  int dims = 0;
  const std::string& p = out.property;
  if (p == "position" || p == "scale") dims = 2;
  else if (p == "position.x" || p == "position.y" || p == "scale.x" || p == "scale.y" || p == "rotation" ||
           p == "active") dims = 1;
  else if (p.find('.') == std::string::npos) {
    error = "field \"property\": unknown property \"" + p + "\"";
    return false;
  }
  std::string keyError;
  if (!ReadKeyTrack(j.Get("keys"), dims, out.keys, keyError)) {
    error = "field \"keys\": " + keyError;
    return false;
  }
  return true;
}

CurveBinder::Target& CurveBinder::Bind(Object& root, const PropertyCurve& curve, const std::string& where) {
  auto [it, fresh] = targets_.try_emplace(curve.Key());
  Target& t = it->second;
  if (!fresh && (!t.ok || t.object)) return t;
  t = Target{};
  Object* o = curve.path.empty() ? &root : root.Find(curve.path);
  if (!o) {
    log::Warning(where + ": curve path \"" + curve.path + "\" names no child of " + root.Path());
    return t;
  }
  t.object = o;
  t.restPosition = o->localPosition();
  t.restRotation = o->localRotation();
  t.restScale = o->localScale();
  auto dot = curve.property.find('.');
  std::string head = curve.property.substr(0, dot);
  if (dot != std::string::npos && head != "position" && head != "scale") {
    std::string type = head, field = curve.property.substr(dot + 1);
    for (auto& b : o->behaviours())
      if (b->Type().name == type) t.behaviour = b.get();
    if (!t.behaviour) {
      log::Warning(where + ": curve property \"" + curve.property + "\": " + o->Path() + " has no " + type);
      return t;
    }
    const auto* desc = t.behaviour->Type().fields.Find(field);
    if (!desc) {
      log::Warning(where + ": curve property \"" + curve.property + "\": " + type + " has no field " + field);
      return t;
    }
    t.fieldType = desc->typeName;
    static const char* kTypes[] = {"float", "double", "int", "bool", "Color", "Vector2", "Vector3"};
    bool supported = false;
    for (auto* k : kTypes) supported |= t.fieldType == k;
    if (!supported) {
      log::Warning(where + ": curve property \"" + curve.property + "\": fields of type " + t.fieldType +
                   " cannot be animated");
      return t;
    }
  }
  t.ok = true;
  return t;
}

void CurveBinder::Apply(Object& root, const PropertyCurve& curve, const std::vector<float>& v,
                        const std::string& where) {
  Target& t = Bind(root, curve, where);
  if (!t.ok || !t.object || v.empty()) return;
  Object& o = *t.object;
  const std::string& p = curve.property;
  auto at = [&](std::size_t i) { return i < v.size() ? v[i] : v.back(); };
  if (p == "position") {
    o.SetLocalPosition(t.restPosition + Vec3{at(0), at(1), 0});
  } else if (p == "position.x" || p == "position.y") {
    Vec3 lp = o.localPosition();
    (p == "position.x" ? lp.x : lp.y) = (p == "position.x" ? t.restPosition.x : t.restPosition.y) + v[0];
    o.SetLocalPosition(lp);
  } else if (p == "rotation") {
    o.SetLocalRotation(t.restRotation + v[0]);
  } else if (p == "scale") {
    o.SetLocalScale({t.restScale.x * at(0), t.restScale.y * at(1), t.restScale.z});
  } else if (p == "scale.x" || p == "scale.y") {
    Vec3 s = o.localScale();
    (p == "scale.x" ? s.x : s.y) = (p == "scale.x" ? t.restScale.x : t.restScale.y) * v[0];
    o.SetLocalScale(s);
  } else if (p == "active") {
    bool on = v[0] > 0.5f;
    if (o.activeSelf() != on) o.SetActive(on);
  } else if (Behaviour* b = t.behaviour.get()) {
    JsonDoc doc;
    JsonOut out = doc.RootOut();
    if (t.fieldType == "float" || t.fieldType == "double") out.SetFloat(v[0]);
    else if (t.fieldType == "int") out.SetInt(std::lround(v[0]));
    else if (t.fieldType == "bool") out.SetBool(v[0] > 0.5f);
    else {
      std::size_t n = t.fieldType == "Color" ? 4 : t.fieldType == "Vector2" ? 2 : 3;
      out.MakeArray();
      for (std::size_t i = 0; i < n; ++i)
        out.Append().SetFloat(t.fieldType == "Color" && i == 3 && v.size() == 3 ? 1.f : at(i));
    }
    ReadContext ctx;
    b->Type().fields.Find(p.substr(p.find('.') + 1))->read(*b, doc.Root(), ctx);
  }
}

}  // namespace eng
