#pragma once
// Behaviour types registered by their names, with their field tables and class-wide flags.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace eng {

// Class-wide (static) values of a behaviour type, shown in dumps and reset for each new world.
struct StaticDesc {
  std::string name;
  std::function<void(JsonOut)> write;
  std::function<void()> reset;
};

class StaticTable {
 public:
  template <class V>
  void Add(std::string name, V* variable) {
    V initial = *variable;
    StaticDesc d;
    d.name = std::move(name);
    d.write = [variable](JsonOut o) {
      WriteContext c;
      FieldTraits<V>::Write(*variable, o, c);
    };
    d.reset = [variable, initial]() { *variable = initial; };
    items_.push_back(std::move(d));
  }
  const std::vector<StaticDesc>& Items() const { return items_; }

 private:
  std::vector<StaticDesc> items_;
};

// Behaviours a type needs on its own object to run (declared with `DeclareRequires`, next to its
// field declaration; derived types inherit their base's). --validate reports an object that lacks one.
struct Requirement {
  std::string name;  // as messages show it: "Rigidbody2D", "Collider2D"
  std::function<bool(const Behaviour&)> satisfiedBy;
};

class RequireTable {
 public:
  // A behaviour of type T, or of a type derived from it.
  template <class T>
  void Add(std::string name) {
    items_.push_back({std::move(name), [](const Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; }});
  }
  const std::vector<Requirement>& Items() const { return items_; }

 private:
  std::vector<Requirement> items_;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Behaviour>()> create;
  FieldTable<Behaviour> fields;
  StaticTable statics;
  RequireTable required;
  uint32_t callbacks = 0;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo& Register(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(const std::string& name) const;
  std::vector<const TypeInfo*> All() const;
  // Puts every class-wide value back to its initial value.
  void ResetStatics() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> types_;
};

template <class T>
concept HasStatics = requires(StaticTable& t) { T::DeclareStatics(t); };

template <class T>
concept HasRequires = requires(RequireTable& t) { T::DeclareRequires(t); };

template <class T>
const TypeInfo& RegisterBehaviourType(const char* name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
  T::Declare(info->fields);
  if constexpr (HasStatics<T>) T::DeclareStatics(info->statics);
  if constexpr (HasRequires<T>) T::DeclareRequires(info->required);
  uint32_t cb = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) cb |= kCbFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) cb |= kCbUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) cb |= kCbLateUpdate;
  using OnCollision = void (Behaviour::*)(const Collision2D&);
  using OnTrigger = void (Behaviour::*)(Collider2D*);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision>) cb |= kCbCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision>) cb |= kCbCollisionStay;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision>) cb |= kCbCollisionExit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger>) cb |= kCbTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger>) cb |= kCbTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>) cb |= kCbTriggerExit;
  info->callbacks = cb;
  return TypeRegistry::Get().Register(std::move(info));
}

}  // namespace eng

// Inside the class body.
#define ENG_BEHAVIOUR(T)                                                      \
 public:                                                                      \
  static const ::eng::TypeInfo& StaticType();                                 \
  const ::eng::TypeInfo& Type() const override { return StaticType(); }       \
                                                                              \
 private:

// In exactly one source file, at namespace scope where T is visible unqualified.
#define ENG_REGISTER(T)                                                       \
  const ::eng::TypeInfo& T::StaticType() {                                    \
    static const ::eng::TypeInfo& info = ::eng::RegisterBehaviourType<T>(#T); \
    return info;                                                              \
  }                                                                           \
  [[maybe_unused]] static const ::eng::TypeInfo& eng_registered_##T = T::StaticType();
