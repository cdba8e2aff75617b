#include "game/makeup/tutorial_hint_gate.h"

#include "engine/game_object.h"
#include "engine/input.h"

namespace game {

void TutorialHintGate::Reflect(engine::FieldVisitor& v) {
  v.Reference("visual", visual);
  v.Bool("hideWhileHeld", hideWhileHeld);
  v.Reference("watch", watch);
}

void TutorialHintGate::Apply() {
  engine::GameObject* shown = visual.Get();
  if (!shown) return;
  engine::GameObject* w = watch.Get();
  const bool on = (!w || w->activeInHierarchy()) && !(hideWhileHeld && engine::Input::pointerHeld);
  if (shown->activeSelf() != on) shown->SetActive(on);
}

}  // namespace game
