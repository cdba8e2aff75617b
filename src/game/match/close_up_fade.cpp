/*
 * Sets one shared alpha on the sprites of its direct children each frame, from where the main
 * camera's orthographic size lies between closeSize and wideSize.
 */
#include "game/match/close_up_fade.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void CloseUpFade::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  // Equal sizes would make the next line divide by zero.
  if (!cam || wideSize <= closeSize) return;
  // With sizes 5 and 2, a camera at 3.5 gives 0.5, so closeAlpha 0.2 yields alpha 0.6.
  const float wide = std::clamp((cam->orthographicSize - closeSize) / (wideSize - closeSize), 0.f, 1.f);
  const float alpha = closeAlpha + (1 - closeAlpha) * wide;
  engine::GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i)
    if (auto* r = self->GetChild(i)->GetComponent<engine::SpriteRenderer>()) r->color.a = alpha;
}

}  // namespace game
