/*
 * Parses JSON into vectors, colours, names and object references, writes them back, and supplies
 * the error reporting used by the readers. The vector, colour and name readers work on locals and
 * assign their target only after the whole value is accepted, so a bad value leaves the previous
 * one in place. A failed reader adds a message through the ReadContext and returns false.
 * References are resolved through callbacks in the context, which keeps this code independent of
 * how objects are looked up.
 */
#include "engine/core/fields.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

// Empty parts drop out with their separators: file "a.json", behaviour "Mover" and field "speed"
// give "a.json: Mover.speed" when objectPath is empty.
std::string ReadContext::Where() const {
  std::string w = file;
  if (!objectPath.empty()) w += ": " + objectPath;
  if (!behaviour.empty() || !field.empty()) w += ": " + behaviour + (field.empty() ? "" : "." + field);
  return w;
}

// Without an errors list the text is dropped, but the readers still return false, so a value can
// be tested quietly.
void ReadContext::Error(const std::string& message) const {
  if (errors) errors->push_back(Where() + ": " + message);
}

// An object outside the copied tree has no entry in remap and comes back unchanged.
Object* CopyContext::Map(Object* o) const {
  if (!remap || !o) return o;
  auto it = remap->find(o);
  return it == remap->end() ? o : it->second;
}

namespace fielddetail {
// The result is always false, so a reader can report and leave in one return statement.
bool Fail(ReadContext& c, JsonView j, const char* expected) {
  c.Error(std::string("expected ") + expected + ", got " + (j.IsMissing() ? "nothing" : j.Dump()));
  return false;
}
}  // namespace fielddetail

namespace {
// Entries of out that the input may omit keep what the caller put there, which is how defaults get
// in. On failure out may be partly overwritten, so callers pass a local array with room for one
// float per character of keys.
bool ReadFloats(JsonView j, float* out, std::size_t minN, std::size_t maxN, const char* keys) {
  if (j.IsArray()) {
    if (j.Size() < minN || j.Size() > maxN) return false;
    for (std::size_t i = 0; i < j.Size(); ++i)
      if (!j.At(i).GetFloat(out[i])) return false;
    return true;
  }
  if (j.IsObject()) {
    // {"x":..,"y":..} as in save files
    for (std::size_t i = 0; keys[i]; ++i) {
      std::string k(1, keys[i]);
      JsonView v = j.Get(k);
      // With minN 2 and keys "xyz", a missing x or y fails while a missing z leaves out[2] alone.
      if (v.IsMissing()) {
        if (i < minN) return false;
        continue;
      }
      if (!v.GetFloat(out[i])) return false;
    }
    return true;
  }
  return false;
}
}  // namespace

bool FieldTraits<Vec2>::Read(Vec2& v, JsonView j, ReadContext& c) {
  float f[2] = {v.x, v.y};
  if (!ReadFloats(j, f, 2, 2, "xy")) return fielddetail::Fail(c, j, "[x, y]");
  v = {f[0], f[1]};
  return true;
}
void FieldTraits<Vec2>::Write(const Vec2& v, JsonOut o, WriteContext&) {
  o.MakeArray();
  o.Append().SetFloat(v.x);
  o.Append().SetFloat(v.y);
}
bool FieldTraits<Vec3>::Read(Vec3& v, JsonView j, ReadContext& c) {
  // z starts at 0 and not at v.z: reading [1, 2] over (5, 6, 7) gives (1, 2, 0).
  float f[3] = {v.x, v.y, 0};
  if (!ReadFloats(j, f, 2, 3, "xyz")) return fielddetail::Fail(c, j, "[x, y] or [x, y, z]");
  v = {f[0], f[1], f[2]};
  return true;
}
void FieldTraits<Vec3>::Write(const Vec3& v, JsonOut o, WriteContext&) {
  o.MakeArray();
  o.Append().SetFloat(v.x);
  o.Append().SetFloat(v.y);
  o.Append().SetFloat(v.z);
}
bool FieldTraits<Color>::Read(Color& v, JsonView j, ReadContext& c) {
  std::string hex;
  if (j.GetString(hex)) {
    // "#rrggbb" or "#rrggbbaa"
    if ((hex.size() == 7 || hex.size() == 9) && hex[0] == '#') {
      unsigned long n = 0;
      try {
        // stoul throws when it finds no digit to convert; the catch turns that into an ordinary
        // read error.
        n = std::stoul(hex.substr(1), nullptr, 16);
      } catch (...) {
        return fielddetail::Fail(c, j, "a colour \"#rrggbb[aa]\"");
      }
      // Six digits get an opaque alpha appended so that both forms unpack with the same shifts:
      // "#ff8000" becomes 0xff8000ff, which is r 1, g 128/255, b 0, a 1.
      if (hex.size() == 7) n = (n << 8) | 0xff;
      v = {((n >> 24) & 0xff) / 255.f, ((n >> 16) & 0xff) / 255.f, ((n >> 8) & 0xff) / 255.f, (n & 0xff) / 255.f};
      return true;
    }
    return fielddetail::Fail(c, j, "a colour \"#rrggbb[aa]\"");
  }
  // Alpha starts at 1 and not at v.a, so three components give an opaque colour. Numbers are
  // stored without clamping.
  float f[4] = {v.r, v.g, v.b, 1};
  if (!ReadFloats(j, f, 3, 4, "rgba")) return fielddetail::Fail(c, j, "a colour [r, g, b(, a)] or \"#rrggbb\"");
  v = {f[0], f[1], f[2], f[3]};
  return true;
}
void FieldTraits<Color>::Write(const Color& v, JsonOut o, WriteContext&) {
  o.MakeArray();
  for (float x : {v.r, v.g, v.b, v.a}) o.Append().SetFloat(x);
}
bool FieldTraits<TemplateRef>::Read(TemplateRef& v, JsonView j, ReadContext& c) {
  // Null means no template, matching Write, which emits null for an empty name.
  if (j.IsNull()) { v.name.clear(); return true; }
  std::string s;
  if (!j.GetString(s)) return fielddetail::Fail(c, j, "a template name");
  if (c.templateExists && !c.templateExists(s)) {
    c.Error("unknown template \"" + s + "\"");
    return false;
  }
  v.name = s;
  return true;
}
void FieldTraits<TemplateRef>::Write(const TemplateRef& v, JsonOut o, WriteContext&) {
  if (v.name.empty()) o.SetNull(); else o.SetString(v.name);
}
bool FieldTraits<SceneRef>::Read(SceneRef& v, JsonView j, ReadContext& c) {
  std::string s;
  if (!j.GetString(s)) return fielddetail::Fail(c, j, "a scene name");
  // An empty name passes without a lookup. Null is refused, unlike for a template, because
  // GetString fails on it.
  if (!s.empty() && c.sceneExists && !c.sceneExists(s)) {
    c.Error("unknown scene \"" + s + "\"");
    return false;
  }
  v.name = s;
  return true;
}
void FieldTraits<SceneRef>::Write(const SceneRef& v, JsonOut o, WriteContext&) { o.SetString(v.name); }

bool ReadObjectRef(Object*& out, JsonView j, ReadContext& c) {
  if (j.IsNull()) { out = nullptr; return true; }
  std::string path;
  if (!j.GetString(path)) return fielddetail::Fail(c, j, "an object path or null");
  // With no resolver a path counts as dangling. out is null both then and for an explicit null, so
  // only the return value tells them apart.
  out = c.resolveObject ? c.resolveObject(path) : nullptr;
  if (!out) {
    c.Error("dangling reference \"" + path + "\"");
    return false;
  }
  return true;
}

void WriteObjectRef(const Object* o, JsonOut out, WriteContext& c) {
  if (!o) { out.SetNull(); return; }
  out.SetString(c.pathOf ? c.pathOf(o) : o->Path());
}

Object* ObjectOf(Behaviour* b) { return b ? &b->object() : nullptr; }
// Unlike ObjectOf, this needs a non-null b.
const std::string& TypeNameOf(const Behaviour* b) { return b->Type().name; }

// The first match in behaviours() order wins. The test comes in as a function so that header
// templates can search by type without Object's definition.
Behaviour* FindBehaviourByCast(Object* o, const std::function<bool(Behaviour*)>& is) {
  if (!o) return nullptr;
  for (auto& b : o->behaviours())
    if (is(b.get())) return b.get();
  return nullptr;
}

}  // namespace eng
