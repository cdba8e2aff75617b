/*
 * Describes the character and whatever may cover her, as rectangles in screen pixels. Sprites,
 * colliders and particles go from world units through the camera, while UI pieces already have
 * screen rectangles; Bounds joins either sort into unions. LookLayout measures the character
 * first, because that also finds the sorting order of her backmost picture, which Effects needs to
 * tell what is drawn over her. Without a main camera only the UI-based entries are made.
 */
#include "scenario/look_layout.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/backend.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/core/look_overlay.h"
#include "game/match/game_manager.h"
#include "scenario/object_paths.h"

namespace scenario {
using engine::GameObject;
using engine::Rect;
using nlohmann::json;

namespace {

// A growing union of rectangles; empty until the first one.
struct Bounds {
  std::optional<Rect> r;
  void Add(Rect b) {
    // Empty rectangles are ignored, since their corner would otherwise stretch the union towards a
    // place where nothing is drawn.
    if (b.w <= 0 || b.h <= 0) return;
    if (!r) {
      r = b;
      return;
    }
    const float x0 = std::min(r->x, b.x), y0 = std::min(r->y, b.y);
    const float x1 = std::max(r->x + r->w, b.x + b.w), y1 = std::max(r->y + r->h, b.y + b.h);
    // Stored as corner and size again: {0, 0, 10, 10} joined with {20, 5, 10, 10} gives {0, 0, 30,
    // 15}.
    r = Rect{x0, y0, x1 - x0, y1 - y0};
  }
};

json RectJson(Rect r) {
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return json::array({round(r.x), round(r.y), round(r.w), round(r.h)});
}

// A world rectangle (centre, size in world units) on the design screen.
Rect ScreenOf(const engine::Camera& cam, engine::Vec3 centre, engine::Vec2 size) {
  const engine::Vec3 s = cam.WorldToScreenPoint(centre);
  // The camera gives the centre, so half the size is taken off to reach the corner: 2 by 1 units
  // at 100 pixels per unit around (270, 480) gives {170, 430, 200, 100}.
  const float ppu = cam.PixelsPerUnit(), w = size.x * ppu, h = size.y * ppu;
  return {s.x - w / 2, s.y - h / 2, w, h};
}

// The scale's sign is dropped because a mirrored sprite would otherwise get a negative width,
// which Bounds ignores. Rotation does not enter into the rectangle.
Rect SpriteRect(const engine::Camera& cam, const engine::SpriteRenderer& r) {
  const GameObject* o = r.gameObject();
  const engine::Vec3 scale = o->lossyScale();
  const engine::Vec2 size = r.sprite.WorldSize();
  return ScreenOf(cam, o->position(), {size.x * std::abs(scale.x), size.y * std::abs(scale.y)});
}

// Sprites faded to an alpha of 0.01 or less count as not drawn.
bool Drawn(const engine::SpriteRenderer& r) { return r.enabled() && r.sprite.IsSet() && r.color.a > 0.01f; }

// The shown pictures of `o`'s subtree (objects named in `skip` left out with theirs).
void AddPictures(const engine::Camera& cam, const GameObject* o, Bounds& into, int& lowestOrder,
                 const std::vector<std::string>& skip = {}) {
  // An inactive object ends the walk here, as its children cannot be active in the hierarchy
  // either.
  if (!o->activeInHierarchy()) return;
  if (std::find(skip.begin(), skip.end(), o->name()) != skip.end()) return;
  if (auto* r = o->GetComponent<engine::SpriteRenderer>(); r && Drawn(*r)) {
    into.Add(SpriteRect(cam, *r));
    // The value is only ever lowered, so callers must pass in a start above any order that
    // matters.
    lowestOrder = std::min(lowestOrder, r->sortingOrder);
  }
  for (int i = 0; i < o->childCount(); ++i) AddPictures(cam, o->GetChild(i), into, lowestOrder, skip);
}

void AddBoxes(const engine::Camera& cam, const GameObject* o, Bounds& into) {
  if (!o->activeInHierarchy()) return;
  if (auto* box = o->GetComponent<engine::BoxCollider2D>(); box && box->enabled()) {
    // The offset keeps the scale's sign, so on a mirrored object the box moves to the other side,
    // while its size stays positive.
    const engine::Vec3 scale = o->lossyScale(), at = o->position();
    into.Add(ScreenOf(cam, {at.x + box->offset.x * scale.x, at.y + box->offset.y * scale.y, at.z},
                      {box->size.x * std::abs(scale.x), box->size.y * std::abs(scale.y)}));
  }
  for (int i = 0; i < o->childCount(); ++i) AddBoxes(cam, o->GetChild(i), into);
}

// An object counts as under itself, so effects sitting directly on the character are matched too.
bool Under(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The character, her face and her feet; null when no match shows her. `lowestOrder` gets the
// sorting order of her backmost picture.
json Look(const engine::Camera& cam, const GameObject* character, int& lowestOrder) {
  Bounds figure, face, feet;
  // The stand is left out with its children, so it neither widens the figure nor lowers her
  // sorting order.
  AddPictures(cam, character, figure, lowestOrder, {"playerStand"});
  if (!figure.r) return nullptr;
  AddBoxes(cam, character, face);
  if (const GameObject* shoes = character->Find("shoes")) {
    // The shoes are measured for their rectangle alone; their order goes into a throwaway so this
    // pass leaves `lowestOrder` as it is.
    int ignored = 0;
    AddPictures(cam, shoes, feet, ignored);
  }
  const Rect f = *figure.r;
  // With no shoes showing, the lowest 6% of the figure stands in: a figure at y 100 and 800 high
  // gives feet at y 852, 48 high.
  if (!feet.r) feet.Add({f.x, f.y + f.h * 0.94f, f.w, f.h * 0.06f});
  json look = {{"character", RectJson(f)},
               {"feet", RectJson(*feet.r)},
               {"framing", f.h <= engine::kScreenHeight ? "figure" : "closeUp"}};
  if (face.r) look["face"] = RectJson(*face.r);
  return look;
}

const char* KindName(game::LookOverlay::Kind k) {
  switch (k) {
    case game::LookOverlay::Kind::Hint: return "hint";
    case game::LookOverlay::Kind::Tag: return "tag";
    case game::LookOverlay::Kind::Pointer: return "pointer";
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case game::LookOverlay::Kind::Card: break;
  }
  return "card";
}

// What of `o`'s subtree draws on screen: shown pictures and labels, each on its own.
void AddGraphics(const GameObject* o, Bounds& into, json& parts) {
  if (!o->activeInHierarchy()) return;
  const auto* img = o->GetComponent<engine::Image>();
  const auto* text = o->GetComponent<engine::Text>();
  if ((img && img->enabled() && img->color.a > 0.01f) || (text && text->enabled() && !text->text.empty())) {
    const Rect r = o->ScreenRect();
    into.Add(r);
    // Uses the same size test as Bounds, so the list of parts and their union cover the same
    // rectangles.
    if (r.w > 0 && r.h > 0) parts.push_back(RectJson(r));
  }
  for (int i = 0; i < o->childCount(); ++i) AddGraphics(o->GetChild(i), into, parts);
}

json Overlays(engine::World& world) {
  json out = json::array();
  for (game::LookOverlay* mark : world.FindAll<game::LookOverlay>()) {
    const GameObject* o = mark->gameObject();
    if (!mark->enabled() || !o->activeInHierarchy()) continue;
    Bounds shown;
    json parts = json::array();
    AddGraphics(o, shown, parts);
    // An overlay that is active but draws nothing covers nothing, so it gets no entry.
    if (!shown.r) continue;
    out.push_back({{"path", PathOf(o)},
                   {"kind", KindName(mark->kind)},
                   {"rect", RectJson(*shown.r)},
                   {"parts", std::move(parts)}});
  }
  return out;
}

// One entry per part of an effect that shows: the particles of each of its particle systems,
// and each of its pictures (the winner's crown).
json Effects(engine::World& world, const engine::Camera& cam, const GameObject* character, int characterOrder) {
  json out = json::array();
  // Empty bounds add no entry. Equal orders count as over her: with her backmost picture at 5, an
  // effect at 5 is over and one at 4 is behind.
  auto add = [&](const GameObject* o, Bounds drawn, int order) {
    if (drawn.r)
      out.push_back({{"path", PathOf(o)}, {"rect", RectJson(*drawn.r)}, {"overCharacter", order >= characterOrder}});
  };
  for (engine::ParticleSystem* p : world.FindAll<engine::ParticleSystem>()) {
    const GameObject* o = p->gameObject();
    // Particle systems inside a canvas are passed over; this list holds world effects only.
    if (!p->enabled() || !o->activeInHierarchy() || o->GetComponentInParent<engine::Canvas>()) continue;
    if (character && Under(o, character)) continue;  // a pick effect: the item arriving
    Bounds particles;
    // Each particle counts as a square of its size around its position, taken as a world position.
    for (const auto& pt : p->Particles()) particles.Add(ScreenOf(cam, pt.pos, {pt.size, pt.size}));
    add(o, particles, p->sortingOrder);
    // Only direct children are looked at. Their pictures get entries of their own, even when the
    // system has no live particle at the moment.
    for (int i = 0; i < o->childCount(); ++i) {
      const GameObject* child = o->GetChild(i);
      auto* r = child->GetComponent<engine::SpriteRenderer>();
      if (!child->activeInHierarchy() || !r || !Drawn(*r)) continue;
      Bounds picture;
      picture.Add(SpriteRect(cam, *r));
      add(child, picture, r->sortingOrder);
    }
  }
  return out;
}

json Dialogs(engine::World& world) {
  json out = json::array();
  for (const engine::UiDrawItem& item : engine::EventSystem::UiOrder(world)) {
    const auto* img = item.object->GetComponent<engine::Image>();
    if (!img || !img->enabled() || !img->raycastTarget) continue;
    const Rect r = item.object->ScreenRect();
    // Half a pixel of slack on each side absorbs rounding: on a screen 540 wide, a picture from
    // 0.4 to 539.6 still counts as covering the full width.
    if (r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= engine::kScreenWidth - 0.5f &&
        r.y + r.h >= engine::kScreenHeight - 0.5f)
      out.push_back(PathOf(item.object));
  }
  return out;
}

}  // namespace

json LookLayout(engine::World& world) {
  json section = {{"overlays", Overlays(world)}, {"dialogs", Dialogs(world)}};
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return section;
  const game::GameManager* gm = game::GameManager::instance.Get();
  const GameObject* character = gm ? gm->playerCharacter.Get() : nullptr;
  // Starts far above ordinary sorting orders so that Look can lower it. With no character on show
  // it stays there, and effects at ordinary orders report overCharacter as false.
  int characterOrder = 1 << 30;
  if (character && character->activeInHierarchy())
    if (json look = Look(*cam, character, characterOrder); !look.is_null()) section["look"] = std::move(look);
  // Has to come after Look, which sets characterOrder.
  section["effects"] = Effects(world, *cam, character, characterOrder);
  return section;
}

}  // namespace scenario
