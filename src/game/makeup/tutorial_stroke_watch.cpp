#include "game/makeup/tutorial_stroke_watch.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "game/makeup/scratch.h"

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
const engine::Ref<GameObject>* ContainerOf(const Scratch& s, Tooltype kind) {
  switch (kind) {
    case Tooltype::Lipstick: return &s.lipstickParent;
    case Tooltype::Blushes: return &s.blushesParent;
    case Tooltype::Eyelashes: return &s.eyelashesParent;
    case Tooltype::Eyebrows: return &s.eyebrowsParent;
  }
  return nullptr;
}
}  // namespace

void TutorialStrokeWatch::LateUpdate() {
  GameObject* hint = step.Get();
  if (!hint || !hint->activeSelf()) {
    strokeSeen = false;
    return;
  }
  if (Scratch* painter = Scratch::instance.Get())
    if (const auto* container = ContainerOf(*painter, kind))
      if (GameObject* c = container->Get(); c && c->childCount() >= minPieces) strokeSeen = true;
  // Why: the step passes once the stroke is finished, so the hint stays while she paints.
  if (!strokeSeen || engine::Input::pointerHeld) return;
  strokeSeen = false;
  hint->SetActive(false);
  engine::SetActive(alsoHide, false);
  engine::SetActive(next, true);
}

}  // namespace game
