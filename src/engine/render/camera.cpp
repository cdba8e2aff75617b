#include "engine/render/camera.h"

#include "engine/backend.h"
#include "engine/world.h"

namespace engine {

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : World::Get().FindAll<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? (kScreenHeight / 2.f) / orthographicSize : 1;
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = gameObject()->position();
  float ppu = PixelsPerUnit();
  return {kScreenWidth / 2.f + (w.x - c.x) * ppu, kScreenHeight / 2.f - (w.y - c.y) * ppu, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec3 c = gameObject()->position();
  float ppu = PixelsPerUnit();
  return {c.x + (s.x - kScreenWidth / 2.f) / ppu, c.y - (s.y - kScreenHeight / 2.f) / ppu, c.z + s.z};
}

}  // namespace engine
