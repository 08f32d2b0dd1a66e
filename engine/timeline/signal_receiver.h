#pragma once
// Receives a timeline's signals by name. Use it as is and Register callbacks from other behaviours,
// or derive a receiver that registers its own operations in Awake:
//   class IntroReceiver : public eng::SignalReceiver { ENG_BEHAVIOUR(IntroReceiver) ... };
#include <functional>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/registry.h"

namespace eng {

class SignalReceiver : public Behaviour {
  ENG_BEHAVIOUR(SignalReceiver)
 public:
  static void Declare(FieldTable<Behaviour>&) {}

  void Register(const std::string& signal, std::function<void()> fn) { ops_[signal] = std::move(fn); }
  void Unregister(const std::string& signal) { ops_.erase(signal); }
  bool Handles(const std::string& signal) const { return ops_.count(signal) > 0; }
  // Registered operations first, then OnSignal; true when one of them took the signal.
  bool Receive(const std::string& signal);

 protected:
  virtual bool OnSignal(const std::string&) { return false; }

 private:
  std::map<std::string, std::function<void()>> ops_;
};

}  // namespace eng
