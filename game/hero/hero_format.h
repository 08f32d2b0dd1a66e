#pragma once
// Numbers in log lines written the short way ("1", "0.3"), as players and level authors read them.
#include <sstream>
#include <string>

namespace beehive {

inline std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace beehive
