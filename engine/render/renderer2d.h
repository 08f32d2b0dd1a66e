#pragma once
// Base of everything the render system draws: sorting layer and order, visibility, material floats,
// and the draw hook. Subclass it and override Draw to paint with world-space shapes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material_float.h"
#include "engine/render/painter.h"

namespace eng {

class Renderer2D : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  std::vector<MaterialFloat> materialFloats;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("sortingLayerName", &Renderer2D::sortingLayerName);
    t.Add("sortingOrder", &Renderer2D::sortingOrder);
    t.Add("materialFloats", &Renderer2D::materialFloats);
  }

  // Paints in world units; the painter's transform is the camera's view.
  virtual void Draw(Painter& painter) = 0;

  // A digest of everything that decides the renderer's pixels (fields and transform), so the render
  // system can keep unchanged renderers in a cached picture; false when it changes by itself.
  virtual bool StaticKey(uint64_t& /*key*/) const { return false; }
  // The same digest without where the renderer is: an unchanged key at another `at` (world position)
  // means the same pixels moved by the difference, so a cached picture can follow a moving group.
  virtual bool LookKey(uint64_t& key, Vec2& at) const {
    at = {};
    return StaticKey(key);
  }
  // World-space box its drawing stays inside; false when unknown (never culled).
  virtual bool WorldBounds(Vec2& /*min*/, Vec2& /*max*/) const { return false; }
  // Changes whenever a renderer or sorting group is enabled, disabled or destroyed, so the draw
  // order is rebuilt only then (subclasses overriding OnEnable/OnDisable call these).
  static unsigned long long SetVersion();
  static void TouchSet();
  // Tells this renderer from a later one made at the same address.
  unsigned long long serial() const { return serial_; }
  void OnEnable() override { TouchSet(); }
  void OnDisable() override { TouchSet(); }
  ~Renderer2D() override { TouchSet(); }

  // Layer position, "Default" for an unknown name (logged once per renderer).
  int sortingLayerIndex() const;
  // Where the renderer sits for the sort axis; the object's position unless overridden.
  virtual Vec3 SortPosition() const;

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name, float fallback = 0) const;
  bool HasFloat(const std::string& name) const;

 protected:
  // The object's full transform as a painter transform.
  Affine2 ObjectTransform() const;
  // Names the renderer in messages: "SpriteRenderer on Root/Child".
  std::string Describe() const;

 private:
  static unsigned long long NextSerial();
  unsigned long long serial_ = NextSerial();
  mutable std::string warnedLayer_;
};

}  // namespace eng
