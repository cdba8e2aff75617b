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

bool IsScrollView(const GameObject* o) {
  for (auto& c : o->Components())
    if (c->Role() == Component::DrawRole::Scroll) return true;
  return false;
}

// `at` and `scale`: the parent's position and scale on the screen.
void Walk(GameObject* o, Rect clip, bool clipped, Vec3 at, Vec3 scale, std::vector<UiDrawItem>& out) {
  if (!o->activeSelf() || o->IsDestroyed()) return;
  const Vec3 l = o->localPosition;
  at = {at.x + l.x * scale.x, at.y + l.y * scale.y, at.z + l.z * scale.z};
  scale = {scale.x * o->localScale.x, scale.y * o->localScale.y, scale.z * o->localScale.z};
  const float w = o->size.x * scale.x, h = o->size.y * scale.y;
  out.push_back({o, clip, clipped, {at.x - w / 2, at.y - h / 2, w, h}});
  if (IsScrollView(o)) {
    clip = clipped ? Intersect(clip, o->ScreenRect()) : o->ScreenRect();
    clipped = true;
  }
  for (auto& ch : o->Children()) Walk(ch.get(), clip, clipped, at, scale, out);
}

// The field that takes typing: the focused one while nothing covers it. A covered field loses
// its focus here, so it takes keys again only after the player taps it.
InputField* TypingField(World& world) {
  for (InputField* f : world.FindAll<InputField>()) {
    if (!f->focused) continue;
    if (EventSystem::Uncovered(world, *f)) return f;
    f->focused = false;
  }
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
  for (Canvas* c : canvases) Walk(c->gameObject(), {}, false, {}, {1, 1, 1}, out);
  return out;
}

namespace {
// Why 2: item.near is ScreenRect() only to within a rounding error.
constexpr float kNearSlack = 2;

GameObject* TopmostTarget(const std::vector<UiDrawItem>& order, Vec2 p) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = it->object;
    // Why first: a long list's entries (a gallery of thousands) lie mostly far from the pointer.
    const Rect& n = it->near;
    if (!Rect{n.x - kNearSlack, n.y - kNearSlack, n.w + 2 * kNearSlack, n.h + 2 * kNearSlack}.Contains(p)) continue;
    auto* g = o->GetComponent<Graphic>();
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    // Why: a graphic that is drawn outside the scroll views around it (not maskable) is
    // pressed there too.
    if (it->clipped && g->maskable && !it->clip.Contains(p)) continue;
    if (o->ScreenRect().Contains(p)) return o;
  }
  return nullptr;
}
}  // namespace

GameObject* EventSystem::HitTest(World& world, Vec2 p) { return TopmostTarget(UiOrder(world), p); }

bool EventSystem::Uncovered(World& world, const InputField& field) {
  if (!field.isActiveAndEnabled()) return false;
  const GameObject* self = field.gameObject();
  const auto order = UiOrder(world);
  auto item = std::find_if(order.begin(), order.end(), [&](const UiDrawItem& i) { return i.object == self; });
  if (item == order.end()) return false;  // under no canvas: never drawn, never pressed
  const Rect visible = item->clipped ? Intersect(item->clip, self->ScreenRect()) : self->ScreenRect();
  if (visible.w <= 0 || visible.h <= 0) return false;  // scrolled out of its view
  for (GameObject* o = TopmostTarget(order, {visible.x + visible.w / 2, visible.y + visible.h / 2}); o; o = o->parent())
    if (o == self) return true;
  return false;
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

void KeyDown(World& world, const std::string& key) {
  Input::keysDown.push_back(key);
  if (key != "Backspace" && key != "Return") return;
  InputField* f = TypingField(world);
  if (!f) return;
  if (key == "Backspace") f->Backspace();
  else f->focused = false;
}
}  // namespace

void EventSystem::Handle(World& world, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::PointerDown: PointerDown(world, ev.pos); break;
    case InputEvent::Kind::PointerMove: PointerMove(ev.pos); break;
    case InputEvent::Kind::PointerUp: PointerUp(world, ev.pos); break;
    case InputEvent::Kind::Text:
      if (InputField* f = TypingField(world)) f->Type(ev.text);
      break;
    case InputEvent::Kind::Key: KeyDown(world, ev.text); break;
    default: break;
  }
}

}  // namespace engine
