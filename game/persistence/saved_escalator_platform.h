#pragma once
// What the escalator platform save manager reads of an escalator's record behaviour. The record
// (Platform) lives with the mechanisms, above this folder, and implements this.
#include "game/persistence/escalator_platform_data.h"

namespace beehive {

class SavedEscalatorPlatform {
 public:
  virtual ~SavedEscalatorPlatform() = default;
  virtual EscalatorPlatformData SavedPlatformData() const = 0;
};

}  // namespace beehive
