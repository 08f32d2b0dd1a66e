#pragma once
// Drops copies of a template at its own position, one every interval, while the honey conveyor allows
// it; an event with its id and "not allowed" stops the drops.
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"

namespace beehive {

class ObjectSpawner : public eng::Behaviour {
  ENG_BEHAVIOUR(ObjectSpawner)
 public:
  eng::TemplateRef objectToSpawn;
  float timeInterval = 1.0f;
  int id = 0;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);

  void Start() override;
  void ControlInstantiation(int instantiatorId, bool allowed);
  bool IsSpawning() const { return spawning_.IsRunning(); }

 private:
  eng::Sequence Spawn(bool allowed);
  eng::SequenceHandle spawning_;
};

}  // namespace beehive
