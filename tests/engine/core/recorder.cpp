/*
 * Registers both test behaviours and holds the one process-wide callback list, which grows until a
 * caller clears it and which the two query functions scan from the start.
 */
#include "recorder.h"

ENG_REGISTER(TestRecorder)
ENG_REGISTER(NeedsRecorder)

std::vector<std::string>& TestRecorder::Log() {
  static std::vector<std::string> log;
  return log;
}

std::vector<std::string> TestRecorder::Of(const std::string& label) {
  std::vector<std::string> out;
  // The colon keeps label "a" from also matching entries of "ab".
  const std::string prefix = label + ":";
  for (auto& e : Log())
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
  return out;
}

int TestRecorder::Count(const std::string& entry) {
  int n = 0;
  for (auto& e : Log()) n += e == entry;
  return n;
}
