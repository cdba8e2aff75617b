/*
 * Moves a panel between its open position and a raised one by a progress value that chases the
 * animator's flag. Start must record the open position before Update shifts the panel.
 */
#include "game/match/drawer_slide.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"

namespace game {

void DrawerSlide::Start() {
  if (engine::GameObject* p = panel.Get()) {
    restY = p->localPosition.y;
    restKnown = true;
    shown = p->activeSelf() ? 1.f : 0.f;
  }
}

void DrawerSlide::Update() {
  engine::GameObject* p = panel.Get();
  engine::Animator* a = animator.Get();
  if (!p || !a || !restKnown) return;
  const bool open = a->GetBool("Open");
  // Unscaled time keeps the slide independent of the game's time scale; a length of zero or less
  // finishes it in one frame.
  const float step = seconds > 0 ? engine::Time::unscaledDeltaTime / seconds : 1.f;
  shown = std::clamp(shown + (open ? step : -step), 0.f, 1.f);
  if (open && !p->activeSelf()) p->SetActive(true);
  // Ease out: quick at first, settling at the end.
  const float eased = 1 - (1 - shown) * (1 - shown);
  // Halfway, shown 0.5 eases to 0.75, so a travel of 120 puts the panel at restY - 30.
  p->localPosition.y = restY - travel * (1 - eased);
  if (!open && shown <= 0 && p->activeSelf()) p->SetActive(false);
}

void DrawerSlide::Reflect(engine::FieldVisitor& v) {
  v.Reference("animator", animator);
  v.Reference("panel", panel);
  v.Float("travel", travel);
  v.Float("seconds", seconds);
}

}  // namespace game
