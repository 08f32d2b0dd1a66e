#pragma once
// One event of the hub: an ordered list of handlers (listener, operation), replaced as a whole on
// every change, so a raise under way keeps calling the list it started with. A list replaced during
// a raise is kept until the outermost raise ends. Main loop only: no locking, no atomic counts.
#include <algorithm>
#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace beehive {

template <class... Args>
class GameEvent {
 public:
  // Appends (listener, operation); the same pair may be present more than once.
  template <class L, class C, class... P>
    requires std::derived_from<L, C> && std::is_invocable_v<void (C::*)(P...), C*, Args...>
  void Subscribe(L* listener, void (C::*operation)(P...)) {
    if (!listener || !operation) return;
    Swap(With(Make(static_cast<C*>(listener), operation)));
  }

  // Removes the last occurrence of an equal pair; nothing when there is none.
  template <class L, class C, class... P>
    requires std::derived_from<L, C>
  void Unsubscribe(L* listener, void (C::*operation)(P...)) {
    if (!listener || !operation) return;
    Handler probe = Make(static_cast<C*>(listener), operation);
    if (!list_) return;
    const std::vector<Handler>& current = *list_;
    auto it = std::find_if(current.rbegin(), current.rend(), [&](const Handler& h) { return h.Equals(probe); });
    if (it == current.rend()) return;
    auto next = std::make_unique<std::vector<Handler>>(current);
    next->erase(next->begin() + (std::distance(it, current.rend()) - 1));
    Swap(std::move(next));
  }

  // Calls every handler subscribed when the raise began, in order; handlers of destroyed listeners
  // are skipped.
  void Raise(Args... args) const {
    const std::vector<Handler>* snapshot = list_.get();
    if (!snapshot) return;
    RaiseScope scope(*this);
    for (const Handler& h : *snapshot)
      if (h.Alive()) h.invoke(h, args...);
  }

  std::size_t Count() const { return list_ ? list_->size() : 0; }
  void Clear() { Swap(nullptr); }

 private:
  struct Handler {
    // What a raise reads comes first.
    void* listener = nullptr;
    void (*invoke)(const Handler&, Args...) = nullptr;
    const eng::LifeToken* alive = nullptr;  // engine objects only: a destroyed listener is skipped
    alignas(void*) unsigned char op[2 * sizeof(void*)] = {};
    std::shared_ptr<eng::LifeToken> token;  // keeps alive valid
    const std::type_info* opType = nullptr;
    bool (*sameOp)(const Handler&, const Handler&) = nullptr;

    bool Alive() const { return !alive || alive->alive; }
    bool Equals(const Handler& o) const {
      return listener == o.listener && *opType == *o.opType && sameOp(*this, o);
    }
  };

  template <class C, class... P>
  static Handler Make(C* listener, void (C::*operation)(P...)) {
    using Op = void (C::*)(P...);
    static_assert(sizeof(Op) <= sizeof(Handler::op), "member function pointer too large");
    Handler h;
    h.listener = listener;
    if constexpr (std::is_base_of_v<eng::Lifetime, C>) {
      h.token = static_cast<eng::Lifetime*>(listener)->Token();
      h.alive = h.token.get();
    }
    h.opType = &typeid(Op);
    std::memcpy(h.op, &operation, sizeof(Op));
    h.sameOp = [](const Handler& a, const Handler& b) { return Load<Op>(a) == Load<Op>(b); };
    if constexpr (std::is_invocable_v<Op, C*, Args...>)
      h.invoke = [](const Handler& self, Args... a) { (static_cast<C*>(self.listener)->*Load<Op>(self))(a...); };
    return h;
  }

  template <class Op>
  static Op Load(const Handler& h) {
    Op op;
    std::memcpy(&op, h.op, sizeof(Op));
    return op;
  }

  using List = std::unique_ptr<std::vector<Handler>>;

  // Counts the raises under way; the lists they walk are released when the last one ends.
  struct RaiseScope {
    const GameEvent& ev;
    explicit RaiseScope(const GameEvent& e) : ev(e) { ++ev.raising_; }
    ~RaiseScope() {
      if (--ev.raising_ == 0) ev.retired_.clear();
    }
  };

  List With(Handler h) const {
    auto next = list_ ? std::make_unique<std::vector<Handler>>(*list_) : std::make_unique<std::vector<Handler>>();
    next->push_back(std::move(h));
    return next;
  }
  void Swap(List next) {
    if (raising_ > 0 && list_) retired_.push_back(std::move(list_));
    list_ = std::move(next);
  }

  List list_;
  mutable int raising_ = 0;
  mutable std::vector<List> retired_;
};

}  // namespace beehive
