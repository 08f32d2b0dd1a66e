#pragma once
// What the log save manager reads and sets on the log raft. The raft's controller lives with the
// mechanisms, above this folder, and implements this.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace eng {
class Rigidbody2D;
}

namespace beehive {

class SavedLogPlatform : public eng::Behaviour {
 public:
  virtual int LogId() const = 0;
  // The raft's own body; nullptr when it has none.
  virtual eng::Rigidbody2D* LogBody() = 0;
  virtual bool HeroArrived() const = 0;
  virtual void SetHeroArrived(bool arrived) = 0;
  // Puts the raft at a restored place; it floats on from there towards the shore it was bound for.
  virtual void PlaceLog(eng::Vec3 position) = 0;
};

}  // namespace beehive
