#pragma once
// References to scene objects and behaviours that read as unset once their target is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace eng {

// Shared between a target and every reference to it; outlives the target.
struct LifeToken {
  bool alive = true;
  std::uint32_t disables = 0;  // behaviours: how often OnDisable was delivered (ends signal handlers)
};

// Base of everything a Ref can point at.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() { token_->alive = false; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  bool IsAlive() const { return token_->alive; }

 protected:
  void MarkDead() { token_->alive = false; }
  void MarkDisabled() { ++token_->disables; }

 private:
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), token_(p ? static_cast<const Lifetime*>(p)->Token() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsSet() const { return get() != nullptr; }
  void Reset() { ptr_ = nullptr; token_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
