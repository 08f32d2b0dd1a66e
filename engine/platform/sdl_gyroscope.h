#pragma once
// Feeds the device's gyroscope (when it has one and something enabled it) from SDL's sensors.
namespace eng {
void PollGyroscope();
}
