/*
 * Folds the groups on an object and its ancestors into one alpha and two flags.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/object.h"

namespace eng {

ENG_REGISTER(CanvasGroup)

CanvasGroup::Effect CanvasGroup::Apply(const Effect& parent) const {
  if (!enabled()) return parent;
  Effect base = ignoreParentGroups ? Effect{} : parent;
  return {base.alpha * mathf::Clamp01(alpha), base.interactable && interactable, base.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Object& o) {
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent()) chain.push_back(p);
  Effect e;
  // Goes root first, since ignoreParentGroups drops what was gathered above: alphas 0.5 and 0.5
  // give 0.25, or 0.5 if the inner group ignores its parents.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (CanvasGroup* g : (*it)->GetBehaviours<CanvasGroup>()) e = g->Apply(e);
  return e;
}

}  // namespace eng
