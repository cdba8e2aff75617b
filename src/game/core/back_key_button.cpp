/*
 * Polls the back key each Update and clicks the Button on the same object, if any.
 */
#include "game/core/back_key_button.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/button.h"

namespace game {

void BackKeyButton::Update() {
  if (!engine::Input::GetBackKeyDown()) return;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->Click();
}

}  // namespace game
