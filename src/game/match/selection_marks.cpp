/*
 * Both components work out their marks afresh each frame from what is active at that moment, so a
 * ring follows the worn item or open panel without being told of a change.
 */
#include "game/match/selection_marks.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/ui_kit.h"
#include "game/makeup/ui_element_dragger.h"

namespace game {

void ListSelectionMarks::LateUpdate() {
  engine::GameObject* list = gameObject();
  engine::GameObject* worn = items.Get();
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* entry = list->GetChild(i);
    engine::GameObject* mark = entry->Find(kMarkName);
    if (!mark) {
      engine::Image* ring = ui::MakeImage(
          entry, kMarkName, {0, 0, entry->size.x, entry->size.y}, markImage,
          markImage.empty() ? engine::Color{1, 0.71f, 0.15f, 0.5f} : ui::palette::kWhite);
      ring->sliceBorder = markBorder;
      mark = ring->gameObject();
    }
    mark->size = entry->size;
    mark->localPosition = {};
    // Entries and worn items pair by index, so an entry beyond the container's last child is never
    // chosen.
    const bool chosen = worn && i < worn->childCount() && worn->GetChild(i)->activeSelf();
    auto* tool = entry->GetComponent<UIElementDragger>();
    // The ring returns by itself once the drag ends.
    mark->SetActive(chosen && !(tool && tool->IsDragging()));
  }
}

void TabSelectionMark::LateUpdate() {
  engine::GameObject* open = panel.Get();
  engine::SetActive(mark, open && open->activeInHierarchy());
}

}  // namespace game
