#pragma once
// The end of the shaft's cutscene: Dorur leaves, and the cutscene camera lets go a moment later.
#include "engine/core/registry.h"
#include "engine/tasks/sequence.h"
#include "engine/timeline/signal_receiver.h"

namespace beehive {

class BeehiveShaftSignalReceiver : public eng::SignalReceiver {
  ENG_BEHAVIOUR(BeehiveShaftSignalReceiver)
 public:
  eng::Ref<eng::Object> dorur;
  eng::Ref<eng::Object> cutsceneCamera;
  float waitToFinalize = 1.0f;

  static void Declare(eng::FieldTable<eng::Behaviour>& t);
  void Awake() override;

  void FinalizeCutscene();

 private:
  eng::Sequence Finalize();
  eng::SequenceHandle finalize_;
};

}  // namespace beehive
