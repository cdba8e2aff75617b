/*
 * Ends the application or resets a scrollbar; an object without a scrollbar is left alone.
 */
#include "game/startup/quit_manager.h"

#include "engine/ui/scroll.h"
#include "engine/world.h"

namespace game {

void QuitManager::Start() { engine::World::Get().Quit(); }

void scrollreset::OnEnable() {
  if (auto* bar = GetComponent<engine::Scrollbar>()) bar->value = 1;
}

}  // namespace game
