/*
 * Parses clip curves from JSON and writes their sampled values onto objects and behaviour fields.
 * Apply goes through Bind, which resolves a curve's path and property once and keeps the result,
 * with the rest pose, as a target. Transform values combine with that rest pose, so applying one
 * value twice gives the same result. Curves are recognised by address, so a curve must stay in
 * place while a binder uses it.
 */
#include "engine/animation/property_curve.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"

namespace eng {

// On failure `out` may already hold the path, property or ease, so use it only after a true
// result.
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
  // Stays 0 for a dotted name outside the built-in list, such as "SpriteRenderer.color": its value
  // count depends on the field's type, which is looked up later, in Bind.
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

CurveBinder::Target& CurveBinder::Bind(Object& root, const PropertyCurve& curve, const Where& where) {
  Target* cached = nullptr;
  if (auto c = byCurve_.find(&curve); c != byCurve_.end()) {
    cached = c->second;
  } else {
    // Curves with equal path and property share one target, so the second gets the stored rest
    // pose, not one read after the first has moved the object. Map nodes keep their address, so
    // byCurve_ can point at them.
    auto [it, fresh] = targets_.try_emplace(curve.Key());
    byCurve_.emplace(&curve, &it->second);
    if (!fresh) cached = &it->second;
  }
  // A failed target is returned as it is, so its warning is not repeated. A good one whose object
  // handle has become empty falls through and is resolved again, with a new rest pose.
  if (cached && (!cached->ok || cached->object)) return *cached;
  Target& t = *byCurve_[&curve];
  t = Target{};
  Object* o = curve.path.empty() ? &root : root.Find(curve.path);
  if (!o) {
    log::Warning(where.Text() + ": curve path \"" + curve.path + "\" names no child of " + root.Path());
    return t;
  }
  t.object = o;
  t.restPosition = o->localPosition();
  t.restRotation = o->localRotation();
  t.restScale = o->localScale();
  const std::string& p = curve.property;
  if (p == "position") t.kind = Kind::Position;
  else if (p == "position.x") t.kind = Kind::PositionX;
  else if (p == "position.y") t.kind = Kind::PositionY;
  else if (p == "rotation") t.kind = Kind::Rotation;
  else if (p == "scale") t.kind = Kind::Scale;
  else if (p == "scale.x") t.kind = Kind::ScaleX;
  else if (p == "scale.y") t.kind = Kind::ScaleY;
  else if (p == "active") t.kind = Kind::Active;
  auto dot = p.find('.');
  std::string head = p.substr(0, dot);
  if (dot != std::string::npos && head != "position" && head != "scale") {
    t.kind = Kind::Field;
    std::string type = head, field = p.substr(dot + 1);
    for (auto& b : o->behaviours())
      if (b->Type().name == type) t.behaviour = b.get();
    if (!t.behaviour) {
      log::Warning(where.Text() + ": curve property \"" + p + "\": " + o->Path() + " has no " + type);
      return t;
    }
    const auto* desc = t.behaviour->Type().fields.Find(field);
    if (!desc) {
      log::Warning(where.Text() + ": curve property \"" + p + "\": " + type + " has no field " + field);
      return t;
    }
    t.field = desc;
    t.fieldType = desc->typeName;
    static const char* kTypes[] = {"float", "double", "int", "bool", "Color", "Vector2", "Vector3"};
    bool supported = false;
    for (auto* k : kTypes) supported |= t.fieldType == k;
    if (!supported) {
      log::Warning(where.Text() + ": curve property \"" + p + "\": fields of type " + t.fieldType +
                   " cannot be animated");
      return t;
    }
  }
  // The early returns above leave ok false, which makes Apply skip the curve.
  t.ok = true;
  return t;
}

void CurveBinder::Apply(Object& root, const PropertyCurve& curve, const float* v, std::size_t n, const Where& where) {
  Target& t = Bind(root, curve, where);
  if (!t.ok || !t.object || n == 0) return;
  Object& o = *t.object;
  // Missing components repeat the last value: a scale sampled as the single value 1.5 scales x and
  // y alike.
  auto at = [&](std::size_t i) { return i < n ? v[i] : v[n - 1]; };
  switch (t.kind) {
    case Kind::Position: o.SetLocalPosition(t.restPosition + Vec3{at(0), at(1), 0}); return;
    case Kind::PositionX:
    case Kind::PositionY: {
      // Starts from the current position to keep the other axis, which another curve may drive.
      // With rest x 2, a value of 0.5 gives 2.5 on every call.
      Vec3 lp = o.localPosition();
      (t.kind == Kind::PositionX ? lp.x : lp.y) = (t.kind == Kind::PositionX ? t.restPosition.x : t.restPosition.y) + v[0];
      o.SetLocalPosition(lp);
      return;
    }
    case Kind::Rotation: o.SetLocalRotation(t.restRotation + v[0]); return;
    case Kind::Scale: o.SetLocalScale({t.restScale.x * at(0), t.restScale.y * at(1), t.restScale.z}); return;
    case Kind::ScaleX:
    case Kind::ScaleY: {
      Vec3 s = o.localScale();
      (t.kind == Kind::ScaleX ? s.x : s.y) = (t.kind == Kind::ScaleX ? t.restScale.x : t.restScale.y) * v[0];
      o.SetLocalScale(s);
      return;
    }
    case Kind::Active: {
      bool on = v[0] > 0.5f;
      if (o.activeSelf() != on) o.SetActive(on);
      return;
    }
    case Kind::Field: break;
  }
  if (Behaviour* b = t.behaviour.get()) {
    // The value goes through a small JSON document so that the field's own reader can store it. It
    // replaces the field; no rest value is involved.
    JsonDoc doc;
    JsonOut out = doc.RootOut();
    if (t.fieldType == "float" || t.fieldType == "double") out.SetFloat(v[0]);
    else if (t.fieldType == "int") out.SetInt(std::lround(v[0]));
    else if (t.fieldType == "bool") out.SetBool(v[0] > 0.5f);
    else {
      // A Color given three values gets alpha 1, since repeating the last one would use blue as
      // alpha.
      std::size_t dims = t.fieldType == "Color" ? 4 : t.fieldType == "Vector2" ? 2 : 3;
      out.MakeArray();
      for (std::size_t i = 0; i < dims; ++i)
        out.Append().SetFloat(t.fieldType == "Color" && i == 3 && n == 3 ? 1.f : at(i));
    }
    ReadContext ctx;
    t.field->read(*b, doc.Root(), ctx);
  }
}

}  // namespace eng
