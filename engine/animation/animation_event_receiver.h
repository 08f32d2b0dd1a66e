#pragma once
// Mix into a behaviour to receive the animation events of the Animator on the same object:
//   class PillarHooks : public eng::Behaviour, public eng::AnimationEventReceiver { ... };
//   in Awake: RegisterAnimationEvent("PillarFullyUp", [this] { PillarFullyUp(); });
#include <functional>
#include <map>
#include <string>

namespace eng {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  void RegisterAnimationEvent(const std::string& function, std::function<void()> fn) { ops_[function] = std::move(fn); }
  void UnregisterAnimationEvent(const std::string& function) { ops_.erase(function); }
  // Registered operations first, then OnAnimationEvent; true when one of them took the event.
  bool ReceiveAnimationEvent(const std::string& function) {
    auto it = ops_.find(function);
    if (it != ops_.end()) {
      auto fn = it->second;  // the call may register or remove operations
      fn();
      return true;
    }
    return OnAnimationEvent(function);
  }

 protected:
  virtual bool OnAnimationEvent(const std::string&) { return false; }

 private:
  std::map<std::string, std::function<void()>> ops_;
};

}  // namespace eng
