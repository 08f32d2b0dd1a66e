#pragma once
// Objects that do a small trick when tapped before the hive hexes have been found.
#include <vector>

#include "engine/core/registry.h"

namespace beehive {

class ITrickInteractions {
 public:
  virtual ~ITrickInteractions() = default;
  virtual void OnTrickTouch() = 0;
};

class Trick : public eng::Behaviour, public ITrickInteractions {
  ENG_BEHAVIOUR(Trick)
 public:
  eng::TemplateRef trickVFX;
  // The effects this trick spawned.
  std::vector<eng::Ref<eng::Object>> trickVFXContainer;

  static void Declare(eng::FieldTable<eng::Behaviour>& t) { t.Add("trickVFX", &Trick::trickVFX); }
  void OnTrickTouch() override;
};

}  // namespace beehive
