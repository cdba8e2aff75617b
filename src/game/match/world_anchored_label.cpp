#include "game/match/world_anchored_label.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace game {

void WorldAnchoredLabel::Follow() {
  engine::GameObject* t = target.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!t || !cam) return;
  const engine::Vec3 s = t->lossyScale();
  const engine::GameObject* o = over.Get();
  // Why: half a world unit either side is a head's width at any of the result's spots.
  const bool crowned = o && o->activeInHierarchy() && std::abs(o->position().x - t->position().x) < 0.5f;
  const engine::Vec3 lift = crowned ? overOffset : offset;
  const engine::Vec3 p = t->position() + engine::Vec3{lift.x * s.x, lift.y * s.y, 0};
  const engine::Vec3 screen = cam->WorldToScreenPoint(p);
  gameObject()->SetPosition({screen.x, screen.y, 0});
}

}  // namespace game
