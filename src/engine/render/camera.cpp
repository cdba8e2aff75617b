#include "engine/render/camera.h"

#include "engine/backend.h"
#include "engine/world.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Cameras that are active and enabled, with the World they were enabled in.
std::vector<std::pair<Camera*, World*>>& OnShow() {
  static std::vector<std::pair<Camera*, World*>> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { OnShow().emplace_back(this, &World::Get()); }

void Camera::OnDisable() {
  std::erase_if(OnShow(), [this](const auto& entry) { return entry.first == this; });
}

Camera* Camera::main() {
  // Why: scenes have one camera, and this is asked several times a frame; walking the whole
  // tree for it was a tenth of a headless run. With several, the tree decides the order.
  const auto& shown = OnShow();
  if (shown.size() == 1 && shown[0].second == &World::Get()) return shown[0].first;
  if (shown.empty()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : World::Get().FindAll<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::PixelsPerUnit() const { return orthographicSize > 0 ? (kScreenHeight / 2.f) / orthographicSize : 1; }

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
