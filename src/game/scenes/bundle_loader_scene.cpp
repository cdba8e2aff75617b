#include "engine/world.h"
#include "game/core/art_catalog.h"
#include "game/core/ui_kit.h"
#include "game/promo/asset_bundle_game_load.h"
#include "game/scenes/scene_builders.h"
#include "platform/services.h"

namespace game {

// The scene that fetches the remote scene bundle: a progress label, a button that opens the
// bundle's scene, and a way back to the menu.
void BuildBundleLoaderScene() {
  engine::GameObject* canvas = ui::MakeCanvas("Canvas");
  const ArtCatalog& art = ArtCatalog::Get();
  ui::MakeImage(canvas, "Background", {0, 0, 540, 960}, art.Path("ui", "menuBackground"), ui::palette::kLilac);
  ui::MakeText(canvas, "Title", {20, 160, 500, 80}, "Bonus Scene", 44, ui::palette::kInk, true);
  auto* loader = canvas->AddComponent<AssetBundleGameLoad>();
  loader->url = platform::Services::GetSettings().Get("sceneBundle.url");
  loader->labelText = ui::MakeText(canvas, "labelText", {20, 360, 500, 120}, "", 30);
  // The look of the menu's own buttons (a plain colour when the art is missing).
  auto button = [&](const std::string& name, engine::Rect r, const std::string& key, const std::string& label,
                    std::function<void()> onClick) {
    const std::string picture = art.Path("ui", key);
    engine::Button* b = ui::MakeButton(canvas, name, r, picture, label, std::move(onClick), 32);
    b->GetComponent<engine::Image>()->sliceBorder = art.NinePatch(picture) * 0.8f;
    return b;
  };
  engine::Button* open = button("LoadAssetBundleScene", {120, 560, 300, 90}, "buttonPink", "Open Scene",
                                [l = engine::Ref<AssetBundleGameLoad>(loader)] {
                                  if (l) l->LoadAssetBundleScene();
                                });
  loader->loadButton = open->gameObject();
  open->gameObject()->SetActive(false);
  button("BackToMenu", {120, 700, 300, 90}, "buttonLilac", "Back", [] { engine::World::Get().LoadScene("Menu"); });
}

}  // namespace game
