// The five match scenes ("City", "Indian", "Beach", "Party", "Casual"): the scene file is read
// and checked completely first; only checked data is built, and a bad file gives an error
// scene with a way back to the menu instead of a half-built match.
#include "engine/log.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/back_key_button.h"
#include "game/core/ui_kit.h"
#include "game/scenes/match_scene_parts.h"
#include "game/scenes/scene_builders.h"

namespace game {
using engine::GameObject;

void BuildMatchScene(const std::string& theme) {
  SceneLoadError error;
  std::optional<MatchSceneData> data = LoadMatchScene(theme, error);
  if (!data) {
    engine::Log(error.Line());
    matchscene::BuildLoadErrorScene(error);
    return;
  }
  matchscene::BuildMatch(*data);
}

namespace matchscene {

std::function<void()> Call(GameManager& gm, void (GameManager::*op)()) {
  engine::Ref<GameManager> self(&gm);
  return [self, op] {
    if (GameManager* g = self.Get()) (g->*op)();
  };
}

GameManager* MakeMatchController(const MatchSceneData& data) {
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->lerpTime = data.lerpTime;
  return gm;
}

void BuildMatch(const MatchSceneData& data) {
  GameManager* gm = MakeMatchController(data);
  BuildCamera(*gm);
  BuildStage(data, *gm);
  GameObject* character = BuildCharacter(data, *gm);
  BuildOpponents(data, *gm);
  BuildPainter(character);
  GameObject* canvas = BuildMatchUi(data, *gm);
  BuildResultUi(canvas, data, *gm);
  BuildMatchDialogs(canvas, data, *gm);
}

void BuildLoadErrorScene(const SceneLoadError& error) {
  GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, "art/ui/menu_bg.png");
  engine::Image* panel = ui::MakePanel(canvas, "loadErrorPanel", {40, 280, 460, 400});
  GameObject* p = panel->gameObject();
  ui::MakeText(p, "Heading", {20, 24, 420, 50}, "This match could not be loaded", 30, ui::palette::kInk, true);
  engine::Text* detail = ui::MakeText(p, "loadErrorText", {30, 90, 400, 180}, error.Line(), 20);
  detail->richText = false;
  engine::Button* menu = ui::MakeButton(p, "GotoMenu", {130, 300, 200, 70}, "art/ui/btn_pink.png", "Menu", [] {
    AudioManager::PlayButtonSound();
    engine::World::Get().LoadScene("Menu");
  });
  menu->gameObject()->AddComponent<BackKeyButton>();
}

}  // namespace matchscene
}  // namespace game
