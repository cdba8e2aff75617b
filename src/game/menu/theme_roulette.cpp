#include "game/menu/theme_roulette.h"

#include "engine/ui/graphic.h"

namespace game {

void ThemeRoulette::OnEnable() {
  StopCoroutine(spinning);  // a component re-enabled without a hide keeps one spin
  if (!pictures.empty()) spinning = StartCoroutine(Spin());
}

engine::Routine ThemeRoulette::Spin() {
  // Why: the routine stops by itself when the roulette's object is hidden.
  for (;;) {
    current = (current + 1) % static_cast<int>(pictures.size());
    if (auto* image = GetComponent<engine::Image>()) image->sprite = pictures[current];
    co_await engine::WaitForSeconds(period);
  }
}

}  // namespace game
