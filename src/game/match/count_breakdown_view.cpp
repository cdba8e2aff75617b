/*
 * Polls the manager's counted categories each frame and mirrors them onto a card of prepared
 * slots. The card's visibility is decided every frame, but icons and labels are rewritten only
 * when the number of entries shown changes.
 */
#include "game/match/count_breakdown_view.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/art_catalog.h"

namespace game {

void CountBreakdownView::LateUpdate() {
  GameManager* gm = manager.Get();
  engine::GameObject* c = card.Get();
  if (!gm || !c) return;
  const auto& counted = gm->Counted();
  const engine::GameObject* banner = hideWith.Get();
  const bool show = !counted.empty() && !(banner && banner->activeInHierarchy());
  if (c->activeSelf() != show) c->SetActive(show);
  // Entries beyond the available slots are not shown. With 3 counted and 5 slots, n is 3: slots 0
  // to 2 are filled and 3 and 4 are hidden.
  const int n = std::min(static_cast<int>(counted.size()), static_cast<int>(slots.size()));
  if (!show || n == shownSlots) return;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    engine::GameObject* slot = slots[i].Get();
    if (!slot) continue;
    slot->SetActive(i < n);
    if (i >= n) continue;
    const GameManager::CountedCategory& entry = counted[i];
    // Icon and label are each optional; a slot lacking one still shows the other.
    if (engine::GameObject* icon = slot->Find("Icon"))
      if (auto* img = icon->GetComponent<engine::Image>())
        img->sprite = engine::Sprite::Load(ArtCatalog::Get().Path("tabs", entry.category));
    if (engine::GameObject* label = slot->Find("Points"))
      if (auto* t = label->GetComponent<engine::Text>()) t->text = "+" + std::to_string(entry.points);
  }
  shownSlots = n;
}

void CountBreakdownView::Reflect(engine::FieldVisitor& v) {
  v.Int("shownSlots", shownSlots);
  v.Reference("manager", manager);
  v.Reference("card", card);
  v.References("slots", slots);
  v.Reference("hideWith", hideWith);
}

}  // namespace game
