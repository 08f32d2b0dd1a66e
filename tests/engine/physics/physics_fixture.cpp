/*
 * Narrows the recorded event strings: one method drops the repeating stays, the other counts exact
 * matches such as "TriggerEnter:Ball".
 */
#include "physics_fixture.h"

#include <algorithm>

ENG_REGISTER(ContactRecorder)

std::vector<std::string> ContactRecorder::Transitions() const {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.find("Stay") == std::string::npos) out.push_back(e);
  return out;
}

int ContactRecorder::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}
