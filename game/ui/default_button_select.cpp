/*
 * Selects the default button at Start and checks again on every Update, putting the selection back
 * whenever it has moved elsewhere.
 */
#include "game/ui/default_button_select.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_system.h"

namespace beehive {

ENG_REGISTER(DefaultButtonSelect)

void DefaultButtonSelect::Declare(eng::FieldTable<eng::Behaviour>& t) {
  t.Add("defaultButton", &DefaultButtonSelect::defaultButton);
}

void DefaultButtonSelect::Start() {
  if (auto* events = world().GetSystem<eng::UiEventSystem>()) events->SetSelected(defaultButton.get());
}

void DefaultButtonSelect::Update() {
  auto* events = world().GetSystem<eng::UiEventSystem>();
  // Comparing first avoids selecting the same button again every frame.
  if (events && events->currentSelected() != defaultButton.get()) events->SetSelected(defaultButton.get());
}

}  // namespace beehive
