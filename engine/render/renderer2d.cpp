/*
 * Shared state and helpers behind the renderers: a process-wide counter that moves when the set of
 * renderers changes, a second one that numbers them, the sorting layer lookup, and a small
 * name-to-value list of material floats. A caller that stored an earlier value of the first
 * counter can tell from it that its order is stale.
 */
#include "engine/render/renderer2d.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"

namespace eng {

namespace {
unsigned long long g_setVersion = 1;
}
unsigned long long Renderer2D::SetVersion() { return g_setVersion; }
void Renderer2D::TouchSet() { ++g_setVersion; }
unsigned long long Renderer2D::NextSerial() {
  static unsigned long long next = 0;
  return ++next;
}

int Renderer2D::sortingLayerIndex() const {
  int i = SortingLayers::IndexOf(sortingLayerName);
  if (i >= 0) return i;
  // warnedLayer_ holds the last bad name, so a lookup repeated every frame logs one line; a
  // different bad name logs again.
  if (warnedLayer_ != sortingLayerName) {
    warnedLayer_ = sortingLayerName;
    log::Warning(Describe() + ": field sortingLayerName names an unknown sorting layer \"" + sortingLayerName +
                 "\"; drawing it in Default");
  }
  return SortingLayers::DefaultIndex();
}

Vec3 Renderer2D::SortPosition() const { return object().position(); }

void Renderer2D::SetFloat(const std::string& name, float value) {
  for (auto& m : materialFloats)
    if (m.name == name) {
      m.value = value;
      return;
    }
  materialFloats.push_back({name, value});
}

float Renderer2D::GetFloat(const std::string& name, float fallback) const {
  for (const auto& m : materialFloats)
    if (m.name == name) return m.value;
  return fallback;
}

bool Renderer2D::HasFloat(const std::string& name) const {
  for (const auto& m : materialFloats)
    if (m.name == name) return true;
  return false;
}

Affine2 Renderer2D::ObjectTransform() const {
  const Object& o = object();
  Vec3 s = o.lossyScale();
  return Affine2::TRS(o.position().xy(), o.rotation(), {s.x, s.y});
}

std::string Renderer2D::Describe() const { return Type().name + " on " + object().Path(); }

}  // namespace eng
