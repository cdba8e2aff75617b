/*
 * Passes a tutorial step once its kind of makeup is on the face and the pointer is up. While the
 * hint is active, LateUpdate latches strokeSeen from the painter's piece count or asks ItemOn
 * whether the match shows a picked item whole, then swaps this step's objects for the next ones.
 * The helper functions map the kind to the painter's container and the match's category and items.
 */
#include "game/makeup/tutorial_stroke_watch.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/makeup/scratch.h"
#include "game/match/game_manager.h"

namespace game {
using engine::GameObject;

void TutorialStrokeWatch::Reflect(engine::FieldVisitor& v) {
  v.Enum("kind", kind);
  v.Int("minPieces", minPieces);
  v.Bool("strokeSeen", strokeSeen);
  v.Reference("step", step);
  v.References("next", next);
  v.References("alsoHide", alsoHide);
}

namespace {
// Null for a value outside the four kinds, which the caller checks before counting.
const engine::Ref<GameObject>* ContainerOf(const Scratch& s, Tooltype kind) {
  switch (kind) {
    case Tooltype::Lipstick: return &s.lipstickParent;
    case Tooltype::Blushes: return &s.blushesParent;
    case Tooltype::Eyelashes: return &s.eyelashesParent;
    case Tooltype::Eyebrows: return &s.eyebrowsParent;
  }
  return nullptr;
}

GameManager::Category CategoryOf(Tooltype kind) {
  switch (kind) {
    case Tooltype::Blushes: return GameManager::Category::Blushes;
    case Tooltype::Eyelashes: return GameManager::Category::Eyelashes;
    case Tooltype::Eyebrows: return GameManager::Category::Eyebrows;
    case Tooltype::Lipstick: break;
  }
  return GameManager::Category::Lipsticks;
}

const GameManager::ItemList* ItemsOf(const GameManager& gm, Tooltype kind) {
  switch (kind) {
    case Tooltype::Blushes: return &gm.blushesArray;
    case Tooltype::Eyelashes: return &gm.eyelashesArray;
    case Tooltype::Eyebrows: return &gm.eyebrowsArray;
    case Tooltype::Lipstick: break;
  }
  return &gm.lipsticksArray;
}
}  // namespace

bool TutorialStrokeWatch::ItemOn() const {
  const GameManager* gm = GameManager::instance.Get();
  // An item that shows before the player has picked one of this kind must not pass the step.
  if (!gm || !gm->Picked(CategoryOf(kind))) return false;
  for (const auto& ref : *ItemsOf(*gm, kind)) {
    const GameObject* item = ref.Get();
    if (!item || !item->activeInHierarchy()) continue;
    const auto* r = item->GetComponent<engine::SpriteRenderer>();
    // Whole means drawn without a mask and not fully transparent; an item that still shows only
    // inside strokes does not count.
    if (r && r->maskInteraction == engine::MaskMode::None && r->color.a > 0) return true;
  }
  return false;
}

void TutorialStrokeWatch::LateUpdate() {
  GameObject* hint = step.Get();
  if (!hint || !hint->activeSelf()) {
    // Strokes made while the hint is off must not pass the step when it appears later.
    strokeSeen = false;
    return;
  }
  // The result is latched because releasing a tool erases the pieces, so a count taken only after
  // the release could miss the stroke.
  if (Scratch* painter = Scratch::instance.Get())
    if (const auto* container = ContainerOf(*painter, kind))
      if (Scratch::PieceCount(container->Get()) >= minPieces) strokeSeen = true;
  // Why: the step passes once the tool is let go, so the hint stays while she paints.
  if (engine::Input::pointerHeld || !(strokeSeen || ItemOn())) return;
  strokeSeen = false;
  hint->SetActive(false);
  // Hiding comes before showing, so an object listed in both ends up visible.
  engine::SetActive(alsoHide, false);
  engine::SetActive(next, true);
}

}  // namespace game
