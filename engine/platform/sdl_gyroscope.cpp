/*
 * While the gyroscope is enabled, each poll copies the reading of the first gyro sensor SDL lists
 * into the current Gyroscope; once it is disabled, the next poll closes the sensor.
 */
#include "engine/platform/sdl_gyroscope.h"

#include <SDL.h>

#include "engine/input/gyroscope.h"

namespace eng {
namespace {
struct SensorSlot {
  SDL_Sensor* sensor = nullptr;
  bool searched = false;  // look for a sensor once per enabling, not every frame
  ~SensorSlot() { Close(); }
  void Close() {
    if (sensor) SDL_SensorClose(sensor);
    sensor = nullptr;
  }
};
SensorSlot slot;
}  // namespace

void PollGyroscope() {
  Gyroscope& g = Gyroscope::current();
  if (!g.enabled()) {
    slot.Close();
    slot.searched = false;
    return;
  }
  if (!slot.sensor && !slot.searched) {
    // Set before the search, so a failed init or a device without a gyro is not tried again until
    // the gyroscope has been disabled and enabled.
    slot.searched = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
        slot.sensor = SDL_SensorOpen(i);
        break;
      }
  }
  if (!slot.sensor) return;
  float d[3] = {0, 0, 0};
  if (SDL_SensorGetData(slot.sensor, d, 3) == 0) g.SetRotationRate({d[0], d[1], d[2]});
}

}  // namespace eng
