/*
 * Moves a UI object to the screen point of a world target, and leaves it where it was while the
 * target or main camera is absent.
 */
#include "game/match/world_anchored_label.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace game {

void WorldAnchoredLabel::Follow() {
  engine::GameObject* t = target.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!t || !cam) return;
  const engine::Vec3 s = t->lossyScale();
  // An offset.y of 2 on a target scaled to 0.5 raises the point by 1 unit.
  const engine::Vec3 p = t->position() + engine::Vec3{offset.x * s.x, offset.y * s.y, 0};
  const engine::Vec3 screen = cam->WorldToScreenPoint(p);
  gameObject()->SetPosition({screen.x, screen.y, 0});
}

}  // namespace game
