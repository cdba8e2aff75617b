#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"

namespace game {

void BuildTutorialPartyScene() {
  CreatePersistentManagers();
  engine::GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeText(canvas, "Title", {0, 400, 540, 80}, "TutorialParty");
}

}  // namespace game
