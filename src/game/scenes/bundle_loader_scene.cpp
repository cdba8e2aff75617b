#include "engine/world.h"
#include "game/promo/asset_bundle_game_load.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/ui_kit.h"
#include "platform/services.h"

namespace game {

// The scene that fetches the remote scene bundle: a progress label, a button that opens the
// bundle's scene, and a way back to the menu.
void BuildBundleLoaderScene() {
  CreatePersistentManagers();
  engine::GameObject* canvas = ui::MakeCanvas("Canvas");
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, "", ui::palette::kLilac);
  ui::MakeText(canvas, "Title", {20, 160, 500, 80}, "Bonus Scene", 44, ui::palette::kInk, true);
  auto* loader = canvas->AddComponent<AssetBundleGameLoad>();
  loader->url = platform::Services::GetSettings().Get("sceneBundle.url");
  loader->labelText = ui::MakeText(canvas, "labelText", {20, 360, 500, 120}, "", 30);
  engine::Button* open =
      ui::MakeButton(canvas, "LoadAssetBundleScene", {120, 560, 300, 90}, "", "Open Scene",
                     [l = engine::Ref<AssetBundleGameLoad>(loader)] { if (l) l->LoadAssetBundleScene(); });
  loader->loadButton = open->gameObject();
  open->gameObject()->SetActive(false);
  ui::MakeButton(canvas, "BackToMenu", {120, 700, 300, 90}, "", "Back",
                 [] { engine::World::Get().LoadScene("Menu"); });
}

}  // namespace game
