/*
 * Keeps a card beside the item that is its parent, showing that item's picture, and lets its close
 * button hide it. Follow computes the place afresh on each call, so it must run again after the
 * item moves.
 */
#include "game/economy/buy_card.h"

#include <algorithm>

#include "engine/game_object.h"

namespace game {

void BuyCard::Start() {
  engine::Ref<engine::GameObject> card(gameObject());
  if (engine::Button* b = close.Get()) b->onClick.AddListener([card] { engine::SetActive(card, false); });
}

void BuyCard::Follow() {
  engine::GameObject* card = gameObject();
  engine::GameObject* item = card->parent();
  if (!item) return;
  if (engine::Image* p = picture.Get())
    if (engine::Image* s = source.Get()) {
      p->sprite = s->sprite;
      p->color = s->color;
    }
  const engine::Rect at = item->ScreenRect();
  const engine::Vec2 size = card->size;
  const float x = left;
  // Centres the card on the item's height, held between top and bottom. The inner max keeps
  // clamp's upper limit from falling below its lower one: with top 100, bottom 500 and a 500 high
  // card, y is 100.
  const float y = std::clamp(at.y + at.h / 2 - size.y / 2, top, std::max(top, bottom - size.y));
  const engine::Vec3 centre = item->position();
  card->localPosition = {x + size.x / 2 - centre.x, y + size.y / 2 - centre.y, 0};
}

void ShowOutsideScrollViews(engine::GameObject* root) {
  for (auto& c : root->Components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->maskable = false;
  for (int i = 0; i < root->childCount(); ++i) ShowOutsideScrollViews(root->GetChild(i));
}

}  // namespace game
