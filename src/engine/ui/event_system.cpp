#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll.h"
#include "engine/world.h"

namespace engine {
namespace {
struct PressState {
  Ref<Button> button;
  Ref<Component> handler;  // the PointerHandler following the drag
  Ref<ScrollRect> scroll;  // a scroll view that may take the drag over from the button
  Vec2 start;
  bool scrolling = false;
};
PressState press;

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Walk(GameObject* o, Rect clip, bool clipped, std::vector<UiDrawItem>& out) {
  if (!o->activeSelf() || o->IsDestroyed()) return;
  out.push_back({o, clip, clipped});
  if (o->GetComponent<ScrollRect>()) {
    clip = clipped ? Intersect(clip, o->ScreenRect()) : o->ScreenRect();
    clipped = true;
  }
  for (auto& ch : o->Children()) Walk(ch.get(), clip, clipped, out);
}

InputField* focusedField() {
  for (InputField* f : World::Get().FindAll<InputField>())
    if (f->focused) return f;
  return nullptr;
}
}  // namespace

void EventSystem::Reset() { press = PressState{}; }

bool EventSystem::CancelPress() {
  if (!Input::pointerHeld) return false;
  Input::pointerHeld = false;
  Input::pointerUp = true;  // scripts that poll the pointer see the press end too
  if (auto* h = dynamic_cast<PointerHandler*>(press.handler.Get())) h->OnPointerUp(Input::pointerPosition);
  if (Button* b = press.button.Get()) b->pressed = false;
  press = PressState{};
  return true;
}

std::vector<UiDrawItem> EventSystem::UiOrder(World& world) {
  std::vector<Canvas*> canvases;
  for (auto& r : world.Roots())
    if (r->activeSelf() && !r->IsDestroyed())
      if (auto* c = r->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiDrawItem> out;
  for (Canvas* c : canvases) Walk(c->gameObject(), {}, false, out);
  return out;
}

GameObject* EventSystem::HitTest(World& world, Vec2 p) {
  auto order = UiOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = it->object;
    auto* g = o->GetComponent<Graphic>();
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    // Why: a graphic that is drawn outside the scroll views around it (not maskable) is
    // pressed there too.
    if (it->clipped && g->maskable && !it->clip.Contains(p)) continue;
    if (o->ScreenRect().Contains(p)) return o;
  }
  return nullptr;
}

namespace {
// The press goes to the topmost graphic under the pointer and, above it, the nearest button,
// input field, pointer handler and scroll view.
void PointerDown(World& world, Vec2 pos) {
  Input::pointerDown = Input::pointerHeld = true;
  Input::pointerPosition = pos;
  press = PressState{};
  press.start = pos;
  GameObject* hit = EventSystem::HitTest(world, pos);
  InputField* field = nullptr;
  for (GameObject* o = hit; o; o = o->parent()) {
    if (!press.button)
      if (auto* b = o->GetComponent<Button>()) {
        press.button = b;
        if (b->interactable) b->pressed = true;
      }
    if (!field) field = o->GetComponent<InputField>();
    if (!press.handler)
      for (auto& c : o->Components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) {
          press.handler = Ref<Component>(c.get());
          break;
        }
    if (!press.scroll)
      if (auto* s = o->GetComponent<ScrollRect>()) press.scroll = s;
  }
  for (InputField* f : world.FindAll<InputField>()) f->focused = (f == field);
  // A press on a button inside a scroll view goes to the button until the pointer moves.
  if (press.button && press.handler.Get() == press.scroll.Get()) press.handler.Reset();
  if (auto* h = dynamic_cast<PointerHandler*>(press.handler.Get())) h->OnPointerDown(pos);
}

void PointerMove(Vec2 pos) {
  Input::pointerPosition = pos;
  if (!Input::pointerHeld) return;
  if (!press.handler && press.scroll && !press.scrolling &&
      std::hypot(pos.x - press.start.x, pos.y - press.start.y) > 12) {
    press.scrolling = true;
    if (Button* b = press.button.Get()) b->pressed = false;
    press.button.Reset();
    press.handler = Ref<Component>(press.scroll.Get());
    press.scroll->OnPointerDown(press.start);
  }
  if (auto* h = dynamic_cast<PointerHandler*>(press.handler.Get())) h->OnDrag(pos);
}

// A release over the pressed button clicks it.
void PointerUp(World& world, Vec2 pos) {
  Input::pointerUp = true;
  Input::pointerHeld = false;
  Input::pointerPosition = pos;
  if (auto* h = dynamic_cast<PointerHandler*>(press.handler.Get())) h->OnPointerUp(pos);
  if (Button* b = press.button.Get()) {
    b->pressed = false;
    GameObject* hit = EventSystem::HitTest(world, pos);
    bool over = false;
    for (GameObject* o = hit; o; o = o->parent())
      if (o == b->gameObject()) over = true;
    if (over) b->Click();
  }
  press = PressState{};
}

void KeyDown(const std::string& key) {
  Input::keysDown.push_back(key);
  if (key == "Backspace")
    if (InputField* f = focusedField()) f->Backspace();
  if (key == "Return")
    if (InputField* f = focusedField()) f->focused = false;
}
}  // namespace

void EventSystem::Handle(World& world, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::PointerDown: PointerDown(world, ev.pos); break;
    case InputEvent::Kind::PointerMove: PointerMove(ev.pos); break;
    case InputEvent::Kind::PointerUp: PointerUp(world, ev.pos); break;
    case InputEvent::Kind::Text:
      if (InputField* f = focusedField()) f->Type(ev.text);
      break;
    case InputEvent::Kind::Key: KeyDown(ev.text); break;
    default: break;
  }
}

}  // namespace engine
