/*
 * Converts between game-area pixels and world units for an orthographic camera, and keeps the list
 * of enabled cameras from which Main picks. The screen size is shared by all cameras, while
 * position, rotation and orthographicSize belong to each one.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
namespace {
int g_w = 1280, g_h = 720;
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

ENG_REGISTER(Camera)

void Camera::SetScreenSize(int w, int h) {
  g_w = std::max(1, w);
  g_h = std::max(1, h);
}
int Camera::ScreenWidth() { return g_w; }
int Camera::ScreenHeight() { return g_h; }
float Camera::aspect() const { return static_cast<float>(g_w) / static_cast<float>(g_h); }
// At 720 pixels high and an orthographicSize of 5 this is 720 / 10 = 72. The lower bound keeps a
// zero size from dividing by zero.
float Camera::PixelsPerUnit() const { return static_cast<float>(g_h) / (2.f * std::max(1e-4f, orthographicSize)); }

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
  float ppu = PixelsPerUnit();
  Vec3 c = object().position();
  float dx = (s.x - g_w * 0.5f) / ppu;
  float dy = (g_h * 0.5f - s.y) / ppu;
  Vec2 r = mathf::Rotate({dx, dy}, object().rotation());
  return {c.x + r.x, c.y + r.y, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
  float ppu = PixelsPerUnit();
  Vec3 c = object().position();
  // Undoes ScreenToWorldPoint in reverse: subtract the camera's position first, then rotate by the
  // opposite angle.
  Vec2 d = mathf::Rotate({w.x - c.x, w.y - c.y}, -object().rotation());
  return {g_w * 0.5f + d.x * ppu, g_h * 0.5f - d.y * ppu};
}

Ray2D Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 p = ScreenToWorldPoint(screen);
  return {{p.x, p.y, object().position().z}, {0, 0, 1}};
}

void Camera::OnEnable() { Enabled().push_back(this); }
// A world torn down without disabling its objects must not leave cameras behind.
Camera::~Camera() { OnDisable(); }
void Camera::OnDisable() {
  auto& v = Enabled();
  // Removing a camera that is not in the list changes nothing, so the destructor can follow an
  // earlier OnDisable.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (&c->world() != World::Current()) continue;
    if (c->isMain) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace eng
