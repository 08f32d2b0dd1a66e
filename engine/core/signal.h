#pragma once
// A signal: an ordered list of handlers called in turn when it is raised (hub events, button clicks,
// input action phases, scene loads). The list is replaced as a whole on every change, so a raise under
// way keeps calling the list it started with; a list replaced during a raise is kept until the
// outermost raise ends. The same handler may be subscribed more than once.
//
//   hub->onHeroMoves.Subscribe(this, &HeroStateManager::HeroMoves);          // member handler
//   hub->onSFXAllowed.Subscribe(this, &SFXManager::UpdateSFXOptions, eng::Until::Destroyed);
//   eng::Connection c = button->onClick.Subscribe([&] { ... });              // any callable
//   button->onClick.Unsubscribe(c);
//
// A handler whose listener (or owner) is a behaviour ends by itself: by default the first time the
// behaviour is disabled after subscribing (so a behaviour that subscribes in OnEnable hears while
// enabled, and one that subscribes in Start stays unsubscribed when enabled again), with
// Until::Destroyed only when it is destroyed. Other engine objects end when destroyed. An ended handler
// is never called again and is dropped from the list after the raise that meets it. Plain listeners
// last until they unsubscribe. Main loop only: no locking.
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

// When the handler of a behaviour ends by itself.
enum class Until {
  Disabled,   // the first time the behaviour is disabled (or destroyed) after subscribing
  Destroyed,  // when the behaviour is destroyed; it keeps hearing while disabled
};

// Names one subscription, for Unsubscribe. Unique across all signals; a default one names nothing.
class Connection {
 public:
  Connection() = default;
  explicit operator bool() const { return id_ != 0; }
  friend bool operator==(Connection, Connection) = default;

 private:
  template <class...>
  friend class Signal;
  explicit Connection(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

namespace detail {
inline std::atomic<std::uint64_t> nextConnection{1};
}

template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // A handler may destroy the signal it is called by (a button destroyed by its own click): the raises
  // under way take over the lists and finish them without touching the signal again.
  ~Signal() {
    if (!top_) return;
    RaiseScope* outermost = top_;
    for (RaiseScope* r = top_; r; r = r->outer) {
      r->orphaned = true;
      outermost = r;
    }
    outermost->kept = std::move(retired_);
    if (list_) outermost->kept.push_back(std::move(list_));
  }

  // Appends (listener, operation).
  template <class L, class C, class... P>
    requires std::derived_from<L, C> && std::is_invocable_v<void (C::*)(P...), C*, Args...>
  Connection Subscribe(L* listener, void (C::*operation)(P...), Until until = Until::Disabled) {
    if (!listener || !operation) return {};
    Handler h = Member(listener, operation);
    Own<L>(h, listener, until);
    return Add(std::move(h));
  }

  // Appends a callable with no owner: it lasts until unsubscribed.
  template <class F>
    requires std::is_invocable_v<std::decay_t<F>&, Args...>
  Connection Subscribe(F&& fn) {
    return Add(Callable(std::forward<F>(fn)));
  }

  // Appends a callable that ends with its owner as a member handler would.
  template <class O, class F>
    requires std::derived_from<O, Lifetime> && std::is_invocable_v<std::decay_t<F>&, Args...>
  Connection Subscribe(O* owner, F&& fn, Until until = Until::Disabled) {
    if (!owner) return {};
    Handler h = Callable(std::forward<F>(fn));
    Own<O>(h, owner, until);
    return Add(std::move(h));
  }

  // Removes the last live occurrence of an equal pair (same listener, same operation); nothing when
  // there is none.
  template <class L, class C, class... P>
    requires std::derived_from<L, C>
  void Unsubscribe(L* listener, void (C::*operation)(P...)) {
    if (!listener || !operation || !list_) return;
    Handler probe = Member(listener, operation);
    RemoveLast([&](const Handler& h) { return h.Equals(probe); });
  }

  void Unsubscribe(Connection c) {
    if (!c || !list_) return;
    RemoveLast([&](const Handler& h) { return h.id == c.id_; });
  }

  // Calls every handler subscribed when the raise began, in order, skipping the ones that ended.
  void Raise(Args... args) const {
    const std::vector<Handler>* snapshot = list_.get();
    if (!snapshot) return;
    RaiseScope scope(*this);
    for (const Handler& h : *snapshot) {
      if (h.Live()) h.invoke(h, args...);
      else scope.stale = true;
    }
  }

  // Handlers that have not ended.
  std::size_t Count() const {
    std::size_t n = 0;
    if (list_)
      for (const Handler& h : *list_) n += h.Live();
    return n;
  }
  void Clear() { Swap(nullptr); }

 private:
  struct Handler {
    // What a raise reads comes first.
    void* target = nullptr;  // the listener, or the stored callable
    void (*invoke)(const Handler&, Args...) = nullptr;
    const LifeToken* life = nullptr;  // the listener's or owner's; nullptr for plain listeners
    std::uint32_t disables = 0;       // the owner's disable count when subscribed
    bool untilDestroyed = true;
    alignas(void*) unsigned char op[2 * sizeof(void*)] = {};
    std::shared_ptr<const LifeToken> token;  // keeps life valid
    std::shared_ptr<void> callable;          // owns target for callables
    std::uint64_t id = 0;
    const std::type_info* opType = nullptr;  // member handlers only
    bool (*sameOp)(const Handler&, const Handler&) = nullptr;

    bool Live() const { return !life || (life->alive && (untilDestroyed || life->disables == disables)); }
    bool Equals(const Handler& o) const {
      return opType && o.opType && target == o.target && *opType == *o.opType && sameOp(*this, o);
    }
  };

  template <class L, class C, class... P>
  static Handler Member(L* listener, void (C::*operation)(P...)) {
    using Op = void (C::*)(P...);
    static_assert(sizeof(Op) <= sizeof(Handler::op), "member function pointer too large");
    Handler h;
    h.target = static_cast<C*>(listener);
    h.opType = &typeid(Op);
    std::memcpy(h.op, &operation, sizeof(Op));
    h.sameOp = [](const Handler& a, const Handler& b) { return Load<Op>(a) == Load<Op>(b); };
    if constexpr (std::is_invocable_v<Op, C*, Args...>)
      h.invoke = [](const Handler& self, Args... a) { (static_cast<C*>(self.target)->*Load<Op>(self))(a...); };
    return h;
  }

  template <class F>
  static Handler Callable(F&& fn) {
    using Fn = std::decay_t<F>;
    auto stored = std::make_shared<Fn>(std::forward<F>(fn));
    Handler h;
    h.target = stored.get();
    h.callable = std::move(stored);
    h.invoke = [](const Handler& self, Args... a) { std::invoke(*static_cast<Fn*>(self.target), a...); };
    return h;
  }

  // Ties the handler to an engine object's life (no-op for plain listeners).
  template <class L>
  static void Own(Handler& h, L* owner, Until until) {
    if constexpr (std::is_base_of_v<Lifetime, L>) {
      const Lifetime* life = static_cast<const Lifetime*>(owner);
      h.token = life->Token();
      h.life = h.token.get();
      h.disables = h.life->disables;
      h.untilDestroyed = until == Until::Destroyed;
    }
  }

  template <class Op>
  static Op Load(const Handler& h) {
    Op op;
    std::memcpy(&op, h.op, sizeof(Op));
    return op;
  }

  using List = std::unique_ptr<std::vector<Handler>>;

  // One raise under way, linked to the ones it runs inside. The lists they walk are released, and
  // ended handlers dropped, when the outermost one ends.
  struct RaiseScope {
    const Signal& s;
    RaiseScope* outer;
    bool stale = false;     // met an ended handler
    bool orphaned = false;  // the signal was destroyed during the raise
    std::vector<List> kept;  // the destroyed signal's lists, kept by the outermost raise

    explicit RaiseScope(const Signal& sig) : s(sig), outer(sig.top_) { s.top_ = this; }
    ~RaiseScope() {
      if (orphaned) return;
      s.top_ = outer;
      if (outer) {
        outer->stale |= stale;
        return;
      }
      s.retired_.clear();
      if (stale) s.Swap(s.LiveCopy());
    }
  };

  // The live handlers of the current list, as a new list.
  List LiveCopy() const {
    auto next = std::make_unique<std::vector<Handler>>();
    if (list_) {
      next->reserve(list_->size() + 1);
      for (const Handler& h : *list_)
        if (h.Live()) next->push_back(h);
    }
    return next;
  }

  Connection Add(Handler h) {
    h.id = detail::nextConnection.fetch_add(1, std::memory_order_relaxed);
    Connection c(h.id);
    List next = LiveCopy();
    next->push_back(std::move(h));
    Swap(std::move(next));
    return c;
  }

  template <class Match>
  void RemoveLast(Match match) {
    List next = LiveCopy();
    for (auto it = next->rbegin(); it != next->rend(); ++it)
      if (match(*it)) {
        next->erase(std::next(it).base());
        Swap(std::move(next));
        return;
      }
  }

  void Swap(List next) const {
    if (top_ && list_) retired_.push_back(std::move(list_));
    list_ = std::move(next);
  }

  // Mutable so that a const raise can drop ended handlers; subscriptions only change through the
  // non-const operations.
  mutable List list_;
  mutable RaiseScope* top_ = nullptr;  // the innermost raise under way
  mutable std::vector<List> retired_;
};

}  // namespace eng
