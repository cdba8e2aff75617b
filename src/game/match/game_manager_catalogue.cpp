// Item lists and item buttons, and the wallet operation the item buttons call.
#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/coin_wallet.h"
#include "game/economy/content_button_script.h"
#include "game/match/choice_score_script.h"
#include "game/match/game_manager.h"

namespace game {
using engine::GameObject;

namespace {
const engine::SpriteRenderer* RendererOf(const GameObject* obj) {
  return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The shared body of the two button-building forms. `icons` is null for the form that
// shows the items' own sprites.
GameManager::ItemList BuildButtons(GameManager& gm, GameObject* parent, GameObject* icons, GameObject* buttonsParent,
                                   const GameManager::PickListener& listener, bool iconColours) {
  GameManager::ItemList list;
  if (!parent) return list;
  const int n = parent->childCount();
  list.reserve(n);
  GameObject* templ = gm.buttonTemplate.Get();
  for (int i = 0; i < n; ++i) {
    GameObject* item = parent->GetChild(i);
    list.push_back(item);
    if (!templ || !buttonsParent) continue;
    GameObject* button = GameObject::Instantiate(templ, buttonsParent);
    auto* script = button->GetComponent<ContentButtonScript>();
    if (!script) continue;
    script->objectName = GameManager::ObjectText(buttonsParent) + std::to_string(i);
    if (engine::Button* apply = script->applyButton.Get())
      apply->onClick.AddListener([listener, i] {
        if (listener) listener(i);
      });
    if (engine::Image* picture = script->contentImage.Get()) {
      // Why: an icon set shorter than its category is a content slip; the button then
      // shows the item's own picture rather than nothing.
      const GameObject* icon = icons && i < icons->childCount() ? icons->GetChild(i) : nullptr;
      if (const auto* r = RendererOf(icon)) {
        picture->sprite = r->sprite;
        if (iconColours) picture->color = r->color;
      } else if (const auto* own = RendererOf(item)) {
        picture->sprite = own->sprite;
      }
    }
    const auto* choice = item->GetComponent<ChoiceScoreScript>();
    script->locked = choice && choice->locked;
    script->objectPrice = choice ? choice->price : 0;
    if (script->locked)
      if (auto* background = button->GetComponent<engine::Image>()) background->color = gm.lockedItemColor;
    // The template is kept inactive; the copy starts (and checks its lock) next frame.
    button->SetActive(true);
  }
  return list;
}
}  // namespace

std::string GameManager::ObjectText(const GameObject* obj) {
  // Why: unlock keys are built from this text, so it must be the same on every run and
  // differ between containers: the object's name and its kind, never an address.
  return obj ? obj->name() + " (GameObject)" : std::string("null");
}

GameManager::ItemList GameManager::InitializeData(ObjRef parent, ObjRef buttonsParent, PickListener buttonListener) {
  return BuildButtons(*this, parent.Get(), nullptr, buttonsParent.Get(), buttonListener, false);
}

GameManager::ItemList GameManager::InitializeData(ObjRef parent, ObjRef customeIconsParent, ObjRef buttonsParent,
                                                  PickListener buttonListener, bool areBracelets) {
  GameObject* icons = customeIconsParent.Get();
  return BuildButtons(*this, parent.Get(), icons, buttonsParent.Get(), buttonListener, !areBracelets);
}

GameManager::ItemList GameManager::InitializeData(ObjRef parent) {
  ItemList list;
  if (GameObject* p = parent.Get()) {
    list.reserve(p->childCount());
    for (int i = 0; i < p->childCount(); ++i) list.push_back(p->GetChild(i));
  }
  return list;
}

bool GameManager::DeductMoney(int amount) { return CoinWallet::Deduct(amount); }

}  // namespace game
