#include "game/match/assign_sprites.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/match/game_manager.h"

namespace game {

void AssignSprites::OnEnable() {
  if (selectType != Type::Dresses) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const auto& dresses = gm->dressesArray;
  engine::GameObject* self = gameObject();
  // Why: a thumbnail row longer than the dress list, or a thumbnail without a picture, is
  // a content slip; the thumbnails that can be filled still are.
  const int n = std::min(self->childCount(), static_cast<int>(dresses.size()));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* thumb = self->GetChild(i);
    if (thumb->childCount() == 0) continue;
    auto* image = thumb->GetChild(0)->GetComponent<engine::Image>();
    engine::GameObject* dress = dresses[i].Get();
    auto* renderer = dress ? dress->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (image && renderer) image->sprite = renderer->sprite;
  }
}

}  // namespace game
