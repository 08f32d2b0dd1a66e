/*
 * Ends the shaft cutscene in two steps: the signal registered in Awake hides dorur at once, then a
 * sequence waits and switches the camera off. The sequence handle is a member so that a repeated
 * signal can restart the wait.
 */
#include "game/cutscenes/beehive_shaft_signal_receiver.h"

#include "engine/core/object.h"

namespace beehive {

ENG_REGISTER(BeehiveShaftSignalReceiver)

void BeehiveShaftSignalReceiver::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("dorur", &BeehiveShaftSignalReceiver::dorur);
  t.Add("cutsceneCamera", &BeehiveShaftSignalReceiver::cutsceneCamera);
  t.Add("waitToFinalize", &BeehiveShaftSignalReceiver::waitToFinalize);
}

void BeehiveShaftSignalReceiver::Awake() {
  Register("FinalizeCutscene", [this] { FinalizeCutscene(); });
}

// With waitToFinalize at 1.0, signals at 0 s and 0.4 s turn the camera off at 1.4 s, not at 1.0 s.
void BeehiveShaftSignalReceiver::FinalizeCutscene() {
  if (dorur) dorur->SetActive(false);
  finalize_.Start(this, Finalize());  // a second signal restarts the wait
}

eng::Sequence BeehiveShaftSignalReceiver::Finalize() {
  co_await eng::WaitSeconds(waitToFinalize);
  // Tested after the wait because the camera object may have been destroyed meanwhile.
  if (cutsceneCamera) cutsceneCamera->SetActive(false);
}

}  // namespace beehive
