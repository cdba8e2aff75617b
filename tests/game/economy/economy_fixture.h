#pragma once
// A small world for the economy tests: scenes "City" and "Beach" that each carry the shared
// managers and a row of item buttons made from the item button template.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/audio/audio_manager.h"
#include "game/core/ui_kit.h"
#include "game/economy/content_button_script.h"
#include "game/economy/item_button_template.h"
#include "game/economy/popup_manager.h"
#include "game/economy/store_manager.h"

namespace economytest {

struct Item {
  int price;
  bool locked;
};

// Items of the fixture row, the same in every scene.
inline std::vector<Item>& RowItems() {
  static std::vector<Item> items = {{100, true}, {250, true}, {0, false}};
  return items;
}

// Builds one fixture scene: managers, a canvas, a template and a row "Canvas/Items" (right of
// the left column, where an open buy card stands, as in a match).
inline void BuildShopScene() {
  game::AudioManager::Create();
  game::PopupManager::Create();
  game::StoreManager::Create();
  engine::GameObject* canvas = game::ui::MakeCanvas("Canvas");
  engine::GameObject* row = game::ui::MakeNode(canvas, "Items", {160, 600, 380, 140});
  engine::GameObject* tmpl = game::MakeItemButtonTemplate(canvas, {0, 0, 120, 120});
  const auto& items = RowItems();
  for (size_t k = 0; k < items.size(); ++k) {
    engine::GameObject* b = engine::GameObject::Instantiate(tmpl, row);
    game::ui::Place(b, {static_cast<float>(k) * 130, 10, 120, 120});
    auto* s = b->GetComponent<game::ContentButtonScript>();
    s->objectName = "Items" + std::to_string(k);
    s->objectPrice = items[k].price;
    s->locked = items[k].locked;
    s->contentImage->sprite.image = "art/items/item" + std::to_string(k) + ".png";
    b->SetActive(true);
  }
}

class EconomyWorld {
 public:
  EconomyWorld() { world.SetBuildList({{"City", BuildShopScene}, {"Beach", BuildShopScene}}); }
  // Loads `scene` and runs two frames (the managers register on the first).
  void Load(const std::string& scene) {
    world.LoadScene(scene);
    Frames(2);
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) world.Step(1.0 / 60, {});
  }
  // The item button k of the row in the active scene.
  game::ContentButtonScript* ItemButton(int k) {
    engine::GameObject* canvas = world.FindRoot("Canvas");
    return canvas->Find("Items")->GetChild(k)->GetComponent<game::ContentButtonScript>();
  }
  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    if constexpr (std::is_same_v<T, engine::GameObject>) return Shown(c.Get());
    else return c && c->gameObject()->activeInHierarchy();
  }
  engine::World world;
};

}  // namespace economytest
