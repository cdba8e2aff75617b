/*
 * Each frame compares the camera's view with the close-up picture and switches two renderers: the
 * picture's own and the parent's stage under it. Only renderers are toggled, and the stage comes
 * back as soon as the picture no longer fills the view.
 */
#include "game/match/close_up_backdrop.h"

#include <cmath>

#include "engine/backend.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void CloseUpBackdrop::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  auto* part = GetComponent<engine::SpriteRenderer>();
  if (!cam || !part) return;
  // Why a small margin: the camera eases into the wide framing and may stop a hair short of it.
  part->SetEnabled(cam->orthographicSize < wideSize - 0.01f);
  engine::GameObject* stage = gameObject()->parent();
  auto* whole = stage ? stage->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!whole) return;
  const engine::Vec3 at = gameObject()->position(), scale = gameObject()->lossyScale(),
                     eye = cam->gameObject()->position();
  const engine::Vec2 half{std::fabs(part->sprite.WorldSize().x * scale.x) / 2,
                          std::fabs(part->sprite.WorldSize().y * scale.y) / 2};
  const float viewH = cam->orthographicSize, viewW = viewH * engine::kScreenWidth / engine::kScreenHeight;
  // The view's half extents plus the camera's offset must fit inside the picture: with an offset
  // of 0.5 and viewH of 2, half.y must be at least 2.5. A hidden picture never covers, so the
  // stage is then drawn.
  const bool covers = part->enabled() && std::fabs(eye.x - at.x) + viewW <= half.x &&
                      std::fabs(eye.y - at.y) + viewH <= half.y;
  whole->SetEnabled(!covers);
}

}  // namespace game
