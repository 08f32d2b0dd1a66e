#include "engine/timeline/signal_receiver.h"

namespace eng {

ENG_REGISTER(SignalReceiver)

bool SignalReceiver::Receive(const std::string& signal) {
  auto it = ops_.find(signal);
  if (it != ops_.end()) {
    auto fn = it->second;  // the call may change the registrations
    fn();
    return true;
  }
  return OnSignal(signal);
}

}  // namespace eng
