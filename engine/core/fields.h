/*
 * Reads, writes and copies named struct members through one table per type. FieldTable::Add
 * captures a member pointer in three type-erased functions, which forward to the FieldTraits
 * specialisation for the member's type. ReadFields is driven by the keys in the JSON, whereas
 * WriteFields and CopyFields walk the table. Lists and records recurse through the same traits and
 * extend ReadContext::field on the way, so an error names the nested place. Object references also
 * need the contexts: a resolver when read and a remap table when copied.
 */
#pragma once
// One declaration of each behaviour's (or record's) fields: name, type and default (the member's
// initialiser). The scene loader, the validator, template copies and the state dump all read it.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

namespace eng {

// Forward declarations are enough for this header itself, since the helpers that look inside these
// classes are defined in fields.cpp. Code that instantiates the traits of a Ref to a behaviour
// type needs Behaviour's full definition for the dynamic_cast.
class Object;
class Behaviour;

// Reading fields from content: where we are (for messages) and how to find referenced objects.
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string behaviour;
  // Path of the value being read, such as "waves[2].count". ReadFields and the list reader extend
  // it for nested values and restore it afterwards.
  std::string field;
  // Not owned. Messages are appended, so one list can gather the errors of many reads.
  std::vector<std::string>* errors = nullptr;
  // The three callbacks may be left empty: template and scene names are then accepted unchecked,
  // but a non-null object path fails.
  std::function<Object*(const std::string& path)> resolveObject;
  std::function<bool(const std::string& name)> templateExists;
  std::function<bool(const std::string& name)> sceneExists;
  // "file: object: behaviour.field: message"
  void Error(const std::string& message) const;
  std::string Where() const;
};

// Writing fields for the state dump: references become object paths.
struct WriteContext {
  // Optional; when it is empty, Object::Path() supplies the text.
  std::function<std::string(const Object*)> pathOf;
};

// Copying a template instance: references into the copied tree are redirected to the copies.
struct CopyContext {
  // Maps each original object to its copy. Not owned; null keeps every reference as it is.
  const std::unordered_map<const Object*, Object*>* remap = nullptr;
  Object* Map(Object* o) const;
};

// Name of a template (prefab) in content.
struct TemplateRef {
  std::string name;
  bool IsSet() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

// Reference to a scene by its name in the build list.
struct SceneRef {
  std::string name;
  bool operator==(const SceneRef&) const = default;
};

// Enumerations read and written by name; values are 0..N-1 in declaration order.
template <class E>
struct EnumNames;  // specialise with ENG_ENUM_NAMES

// Use this outside any namespace, because a specialisation must be declared in a scope that
// encloses the template. The names are stored as views, so pass string literals, in the order of
// the enumerators.
#define ENG_ENUM_NAMES(E, ...)                                        \
  template <>                                                         \
  struct eng::EnumNames<E> {                                          \
    static const std::vector<std::string_view>& Names() {             \
      static const std::vector<std::string_view> n = {__VA_ARGS__};   \
      return n;                                                       \
    }                                                                 \
  };

template <class E>
std::string_view EnumName(E v) {
  // A value outside the table yields "?". That covers negative values too, which turn into huge
  // indices when cast to size_t.
  const auto& n = EnumNames<E>::Names();
  auto i = static_cast<std::size_t>(v);
  return i < n.size() ? n[i] : std::string_view("?");
}
template <class E>
bool EnumFromName(std::string_view name, E& out) {
  // Matching is exact, including case, and the index becomes the value: with the names "Idle" and
  // "Run", "Run" gives 1. out is untouched when nothing matches.
  const auto& n = EnumNames<E>::Names();
  for (std::size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) { out = static_cast<E>(i); return true; }
  return false;
}

// The second parameter is there for enable_if, which the enumeration specialisation uses. A member
// whose type has no specialisation fails to compile in FieldTable::Add.
template <class V, class = void>
struct FieldTraits;

// One field with its owner and value types erased, so that fields of different types fit in one
// vector.
template <class B>
struct FieldDesc {
  std::string name;
  std::string typeName;
  std::function<bool(B&, JsonView, ReadContext&)> read;
  std::function<void(const B&, JsonOut, WriteContext&)> write;
  std::function<void(const B&, B&, CopyContext&)> copy;
};

// Fields of one erased base type B (Behaviour for behaviours, the record itself for records).
template <class B>
class FieldTable {
 public:
  // Owner may be a subclass of B, as with a concrete behaviour in a table of Behaviour. The
  // lambdas cast back with static_cast, which checks nothing at run time, so a table may only be
  // applied to objects that really are of the Owner type.
  template <class Owner, class V>
  void Add(std::string name, V Owner::*member) {
    static_assert(std::is_base_of_v<B, Owner> || std::is_same_v<B, Owner>);
    FieldDesc<B> d;
    d.name = std::move(name);
    d.typeName = FieldTraits<V>::Name();
    d.read = [member](B& b, JsonView j, ReadContext& c) {
      return FieldTraits<V>::Read(static_cast<Owner&>(b).*member, j, c);
    };
    d.write = [member](const B& b, JsonOut o, WriteContext& c) {
      FieldTraits<V>::Write(static_cast<const Owner&>(b).*member, o, c);
    };
    d.copy = [member](const B& s, B& t, CopyContext& c) {
      FieldTraits<V>::Copy(static_cast<const Owner&>(s).*member, static_cast<Owner&>(t).*member, c);
    };
    // Replacing in place keeps the field's original position, and with it the order of the written
    // output: redeclaring a in a table of a, b still leaves a first.
    for (auto& f : fields_)
      if (f.name == d.name) { f = std::move(d); return; }  // a subclass may redeclare a field
    fields_.push_back(std::move(d));
  }
  const std::vector<FieldDesc<B>>& Fields() const { return fields_; }
  // Returns null for an unknown name. The pointer goes into the vector, so a later Add may leave
  // it dangling.
  const FieldDesc<B>* Find(std::string_view name) const {
    for (auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

 private:
  std::vector<FieldDesc<B>> fields_;
};

// Reads a whole JSON object into the declared fields; unknown keys are errors.
template <class B>
bool ReadFields(const FieldTable<B>& table, B& target, JsonView j, ReadContext& c,
                const std::vector<std::string>& ignoredKeys = {}) {
  if (!j.IsObject()) {
    c.Error("expected an object, got " + j.TypeName());
    return false;
  }
  bool ok = true;
  // The outer path is kept so that nested values can extend it: key "count" read while the field
  // is "waves[2]" reports as "waves[2].count".
  std::string saved = c.field;
  // Going by the JSON's keys means that an absent field keeps the target's present value, so
  // defaults survive. A bad field does not end the loop: one pass reports the faults of all keys,
  // and the good fields are already stored when the result is false.
  for (const auto& key : j.Keys()) {
    bool ignored = false;
    // Ignored keys are filtered before the table lookup, so a key listed here is skipped even if a
    // field of that name is declared.
    for (auto& k : ignoredKeys) ignored |= (k == key);
    if (ignored) continue;
    std::string path = saved.empty() ? key : saved + "." + key;
    c.field = path;
    const auto* f = table.Find(key);
    if (!f) {
      c.Error("unknown field");
      ok = false;
      continue;
    }
    if (!f->read(target, j.Get(key), c)) ok = false;
  }
  c.field = saved;
  return ok;
}

template <class B>
void WriteFields(const FieldTable<B>& table, const B& src, JsonOut out, WriteContext& c) {
  // Done first so that a table without fields still gives an empty object. Fields that hold their
  // default are written as well.
  out.MakeObject();
  for (const auto& f : table.Fields()) f.write(src, out.Key(f.name), c);
}

template <class B>
void CopyFields(const FieldTable<B>& table, const B& src, B& dst, CopyContext& c) {
  // src and dst must both have the type the table was declared for, since each copy function casts
  // both sides.
  for (const auto& f : table.Fields()) f.copy(src, dst, c);
}

// ---- traits for the supported field types ----

namespace fielddetail {
// Declared ahead of the traits because their inline readers call it.
bool Fail(ReadContext& c, JsonView j, const char* expected);
}

// GET and SET name the JsonView getter and JsonOut setter for T. The getters leave v alone on
// failure, so a bad value does not disturb the default.
#define ENG_SCALAR_TRAITS(T, NAME, GET, SET)                                              \
  template <>                                                                             \
  struct FieldTraits<T> {                                                                 \
    static std::string Name() { return NAME; }                                            \
    static bool Read(T& v, JsonView j, ReadContext& c) {                                  \
      if (!j.GET(v)) return fielddetail::Fail(c, j, NAME);                                \
      return true;                                                                        \
    }                                                                                     \
    static void Write(const T& v, JsonOut o, WriteContext&) { o.SET(v); }                 \
    static void Copy(const T& s, T& d, CopyContext&) { d = s; }                           \
  };
// double is written through SetFloat too; that setter takes a double, so no precision is lost.
ENG_SCALAR_TRAITS(bool, "bool", GetBool, SetBool)
ENG_SCALAR_TRAITS(int, "int", GetInt, SetInt)
ENG_SCALAR_TRAITS(float, "float", GetFloat, SetFloat)
ENG_SCALAR_TRAITS(double, "double", GetDouble, SetFloat)
ENG_SCALAR_TRAITS(std::string, "string", GetString, SetString)
#undef ENG_SCALAR_TRAITS

template <>
struct FieldTraits<Vec2> {
  static std::string Name() { return "Vector2"; }
  static bool Read(Vec2& v, JsonView j, ReadContext& c);
  static void Write(const Vec2& v, JsonOut o, WriteContext&);
  static void Copy(const Vec2& s, Vec2& d, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vec3> {
  static std::string Name() { return "Vector3"; }
  static bool Read(Vec3& v, JsonView j, ReadContext& c);
  static void Write(const Vec3& v, JsonOut o, WriteContext&);
  static void Copy(const Vec3& s, Vec3& d, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
  static std::string Name() { return "Color"; }
  static bool Read(Color& v, JsonView j, ReadContext& c);
  static void Write(const Color& v, JsonOut o, WriteContext&);
  static void Copy(const Color& s, Color& d, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<TemplateRef> {
  static std::string Name() { return "Template"; }
  static bool Read(TemplateRef& v, JsonView j, ReadContext& c);
  static void Write(const TemplateRef& v, JsonOut o, WriteContext&);
  static void Copy(const TemplateRef& s, TemplateRef& d, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<SceneRef> {
  static std::string Name() { return "Scene"; }
  static bool Read(SceneRef& v, JsonView j, ReadContext& c);
  static void Write(const SceneRef& v, JsonOut o, WriteContext&);
  static void Copy(const SceneRef& s, SceneRef& d, CopyContext&) { d = s; }
};

// Covers every enum type, but use of it compiles only where ENG_ENUM_NAMES has been applied to
// that type.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() { return "enum"; }
  static bool Read(E& v, JsonView j, ReadContext& c) {
    std::string s;
    // An unknown string fails at once with its own message and never reaches the number branch.
    if (j.GetString(s)) {
      if (EnumFromName(s, v)) return true;
      c.Error("unknown value \"" + s + "\"");
      return false;
    }
    int i;
    // A number must be a valid index into the names: with three names, 0 to 2 are accepted and 3
    // is refused.
    if (j.GetInt(i) && i >= 0 && static_cast<std::size_t>(i) < EnumNames<E>::Names().size()) {
      v = static_cast<E>(i);
      return true;
    }
    return fielddetail::Fail(c, j, "enumeration name");
  }
  static void Write(const E& v, JsonOut o, WriteContext&) { o.SetString(std::string(EnumName(v))); }
  static void Copy(const E& s, E& d, CopyContext&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string Name() { return "list of " + FieldTraits<V>::Name(); }
  static bool Read(std::vector<V>& v, JsonView j, ReadContext& c) {
    if (!j.IsArray()) return fielddetail::Fail(c, j, "array");
    // Elements start from their defaults and not from the old contents of v, so a record in the
    // list that omits a field gets the declared default.
    std::vector<V> out(j.Size());
    bool ok = true;
    std::string saved = c.field;
    for (std::size_t i = 0; i < j.Size(); ++i) {
      // Gives element paths such as "points[1]", to which a record element adds its own field
      // name.
      c.field = saved + "[" + std::to_string(i) + "]";
      if (!FieldTraits<V>::Read(out[i], j.At(i), c)) ok = false;
    }
    c.field = saved;
    // The list is stored even if an element failed. That element stays in its place, so the length
    // and the other indices match the JSON.
    v = std::move(out);
    return ok;
  }
  static void Write(const std::vector<V>& v, JsonOut o, WriteContext& c) {
    o.MakeArray();
    for (const auto& e : v) FieldTraits<V>::Write(e, o.Append(), c);
  }
  static void Copy(const std::vector<V>& s, std::vector<V>& d, CopyContext& c) {
    // Elements are copied one by one and not by vector assignment, so that references inside them
    // pass through the CopyContext.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], c);
  }
};

// Object references: a path from the scene (or template) root, or null.
bool ReadObjectRef(Object*& out, JsonView j, ReadContext& c);
void WriteObjectRef(const Object* o, JsonOut out, WriteContext& c);
Object* ObjectOf(Behaviour* b);
const std::string& TypeNameOf(const Behaviour* b);
Behaviour* FindBehaviourByCast(Object* o, const std::function<bool(Behaviour*)>& is);

// T is Object or a behaviour type. JSON holds an object path in both cases; for a behaviour type,
// reading then takes the first behaviour on that object that casts to T.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Name() {
    if constexpr (std::is_same_v<T, Object>) return "Object";
    else return "reference";
  }
  static bool Read(Ref<T>& v, JsonView j, ReadContext& c) {
    Object* o = nullptr;
    if (!ReadObjectRef(o, j, c)) return false;
    // An explicit null clears the reference, whereas a failed read returns earlier and keeps the
    // old target.
    if (!o) { v.Reset(); return true; }
    if constexpr (std::is_same_v<T, Object>) {
      v = o;
    } else {
      Behaviour* b = FindBehaviourByCast(o, [](Behaviour* x) { return dynamic_cast<T*>(x) != nullptr; });
      if (!b) {
        c.Error("the referenced object has no behaviour of the field's type");
        return false;
      }
      v = dynamic_cast<T*>(b);
    }
    return true;
  }
  // A reference whose target has been destroyed is written as null, because get() and the bool
  // test both report it as unset.
  static void Write(const Ref<T>& v, JsonOut o, WriteContext& c) {
    if constexpr (std::is_same_v<T, Object>) WriteObjectRef(v.get(), o, c);
    else WriteObjectRef(v ? ObjectOf(v.get()) : nullptr, o, c);
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& c) {
    // An unset or dead source also clears d, which may have held a target before.
    if (!s) { d.Reset(); return; }
    if constexpr (std::is_same_v<T, Object>) {
      d = c.Map(s.get());
    } else {
      Object* src = ObjectOf(s.get());
      Object* mapped = c.Map(src);
      // The owner was not remapped, so it lies outside the copied tree and the copy shares the
      // original's target.
      if (mapped == src) { d = s; return; }
      // Same position among the copy's behaviours of that type.
      d = static_cast<T*>(FindBehaviourByCast(mapped, [&](Behaviour* x) {
        // The cast alone would also accept an earlier behaviour of a different subclass of T;
        // comparing the type names passes over it.
        return dynamic_cast<T*>(x) != nullptr && TypeNameOf(x) == TypeNameOf(s.get());
      }));
    }
  }
};

// Records: structs with `static void Declare(FieldTable<R>&)`.
template <class R>
concept DeclaredRecord = requires(FieldTable<R>& t) { R::Declare(t); };

// The table is built by Declare on the first call and shared afterwards. The language runs the
// initialiser of a local static once, even when several threads arrive together.
template <class R>
const FieldTable<R>& RecordTable() {
  static const FieldTable<R> table = [] {
    FieldTable<R> t;
    R::Declare(t);
    return t;
  }();
  return table;
}

// Records nest through their parent's table. A failed read can leave v partly updated, as
// ReadFields stores the good fields.
template <DeclaredRecord R>
struct FieldTraits<R> {
  static std::string Name() { return "record"; }
  static bool Read(R& v, JsonView j, ReadContext& c) { return ReadFields(RecordTable<R>(), v, j, c); }
  static void Write(const R& v, JsonOut o, WriteContext& c) { WriteFields(RecordTable<R>(), v, o, c); }
  static void Copy(const R& s, R& d, CopyContext& c) { CopyFields(RecordTable<R>(), s, d, c); }
};

}  // namespace eng
