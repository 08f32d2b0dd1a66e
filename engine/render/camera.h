#pragma once
// The main camera: an orthographic view of the world onto the game's screen area.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/core/registry.h"

namespace eng {

class Camera : public Behaviour {
  ENG_BEHAVIOUR(Camera)
 public:
  // Half the visible height in world units.
  float orthographicSize = 5.f;
  Color backgroundColor{0.10f, 0.07f, 0.04f, 1};
  bool isMain = true;

  static void Declare(FieldTable<Behaviour>& t) {
    t.Add("orthographicSize", &Camera::orthographicSize);
    t.Add("backgroundColor", &Camera::backgroundColor);
    t.Add("isMain", &Camera::isMain);
  }

  // Size in pixels of the area the camera draws into (the letterboxed game area).
  static void SetScreenSize(int w, int h);
  static int ScreenWidth();
  static int ScreenHeight();
  float aspect() const;

  // Screen pixels have their origin at the top left; world y points up.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Ray2D ScreenPointToRay(Vec2 screen) const;
  // Pixels per world unit at the current size.
  float PixelsPerUnit() const;

  // The camera marked main in the loaded scenes, else the first one found.
  static Camera* Main();

  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
