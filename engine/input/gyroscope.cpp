/*
 * One gyroscope for the whole process, built on first call.
 */
#include "engine/input/gyroscope.h"

namespace eng {

Gyroscope& Gyroscope::current() {
  static Gyroscope g;
  return g;
}

}  // namespace eng
