/*
 * Recomputes on enabling and late in each frame whether the pointer visual may show, from the
 * watched object's visibility, the held pointer and a hit test at the control's centre.
 */
#include "game/makeup/tutorial_hint_gate.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"

namespace game {

void TutorialHintGate::Reflect(engine::FieldVisitor& v) {
  v.Reference("visual", visual);
  v.Bool("hideWhileHeld", hideWhileHeld);
  v.Reference("watch", watch);
  v.Reference("control", control);
}

namespace {
// A press in the middle of `o` would reach it: nothing lies over it.
bool Reachable(const engine::GameObject* o) {
  if (!o->activeInHierarchy()) return false;
  const engine::Rect r = o->ScreenRect();
  // Tests only the centre: a rect at x = 100 with width 40 is probed at x = 120.
  const engine::GameObject* hit = engine::EventSystem::HitTest(engine::World::Get(), {r.x + r.w / 2, r.y + r.h / 2});
  for (const engine::GameObject* h = hit; h; h = h->parent())
    if (h == o) return true;
  // A hit on an ancestor of the control also counts as reaching it. With no hit at all neither
  // loop can match, so the result is false.
  for (const engine::GameObject* p = o; p; p = p->parent())
    if (p == hit) return true;
  return false;
}
}  // namespace

void TutorialHintGate::Apply() {
  engine::GameObject* shown = visual.Get();
  if (!shown) return;
  engine::GameObject* w = watch.Get();
  const engine::GameObject* c = control.Get();
  const bool on = (!w || w->activeInHierarchy()) && !(hideWhileHeld && engine::Input::pointerHeld) &&
                  (!c || Reachable(c));
  if (shown->activeSelf() != on) shown->SetActive(on);
}

}  // namespace game
