// Turns the scene into this frame's DrawList: world masks, world sprites and particles by
// sorting order (tree order breaks ties), then each canvas in tree order, then the GUI pass.
#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/mask_stamps.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/world.h"

namespace engine {
namespace {

using Role = Component::DrawRole;

// The object's first component playing `role` (as GetComponent finds the first of a type).
Component* FirstWith(const GameObject* o, Role role) {
  for (auto& c : o->Components())
    if (c->Role() == role) return c.get();
  return nullptr;
}

// What the object's own fading tween (its first tween, when it fades) multiplies alpha by.
float OwnAlpha(const GameObject* o) {
  auto* t = static_cast<Tween*>(FirstWith(o, Role::Tween));
  // Only the enabled flag is checked, not playing, so a finished fade keeps its last alpha. A
  // Scale tween placed before a Fade on the same object leaves the factor at 1.
  return t && t->kind == Tween::Kind::Fade && t->enabled() ? t->Alpha() : 1.f;
}

// What a UI object's graphics take from the objects above it: the fades of their tweens, and
// the tint of the nearest button (its state colour on its own picture; below a button that is
// not interactable, its disabled colour on every graphic).
Color InheritedTint(const GameObject* o) {
  Color tint;
  bool buttonSeen = false;
  for (const GameObject* p = o; p; p = p->parent()) {
    tint.a *= OwnAlpha(p);
    if (buttonSeen) continue;
    if (auto* b = static_cast<const Button*>(FirstWith(p, Role::Button))) {
      buttonSeen = true;
      if (p == o || !b->interactable) tint = tint * b->StateColor();
    }
  }
  return tint;
}

// Gives the screen rectangle centred on pos. With orthographicSize 5 on a 960-pixel-high screen a
// unit is 96 pixels, so a 1 by 2 unit sprite becomes 96 by 192. The sign of the scale is dropped
// to keep width and height positive; AddSprite turns a negative x into a flip.
Rect WorldRect(const Camera& cam, Vec3 pos, Vec2 worldSize, Vec3 scale) {
  Vec3 s = cam.WorldToScreenPoint(pos);
  float ppu = cam.PixelsPerUnit();
  float w = worldSize.x * std::abs(scale.x) * ppu, h = worldSize.y * std::abs(scale.y) * ppu;
  return {s.x - w / 2, s.y - h / 2, w, h};
}

struct Sorted {
  int order;
  // Index in `items` when the command was added, which records tree order for equal sorting
  // orders.
  size_t seq;
  DrawCmd cmd;
};

// One walk over the world's objects active in hierarchy, in tree order: mask shapes anywhere,
// sprites and particles outside the UI (below a Canvas). `alpha` is the fade of the parents.
// Why one walk: looking each component's type up, and its UI-ness and fade in its parents,
// was most of making a frame's list.
struct WorldWalk {
  const Camera& cam;
  std::vector<DrawCmd> masks;
  std::vector<Sorted> items;
  std::vector<MaskStroke> strokes;

  void Visit(const GameObject* o, bool ui, float alpha) {
    if (!o->activeInHierarchy()) return;
    ui = ui || FirstWith(o, Role::Canvas);
    alpha *= OwnAlpha(o);
    for (auto& comp : o->Components()) {
      if (!comp->enabled()) continue;
      switch (comp->Role()) {
        case Role::Mask: AddMask(*static_cast<SpriteMask*>(comp.get())); break;
        case Role::Stamps: AddStamps(*static_cast<MaskStamps*>(comp.get())); break;
        case Role::Sprite:
          if (!ui) AddSprite(*static_cast<SpriteRenderer*>(comp.get()), alpha);
          break;
        case Role::Particles:
          if (!ui) AddParticles(*static_cast<ParticleSystem*>(comp.get()));
          break;
        default: break;
      }
    }
    for (auto& child : o->Children()) Visit(child.get(), ui, alpha);
  }

  void AddMask(const SpriteMask& m) {
    if (!m.sprite.IsSet()) return;
    GameObject* o = m.gameObject();
    DrawCmd c;
    c.image = m.sprite.image;
    c.dst = WorldRect(cam, o->position(), m.sprite.WorldSize(), o->lossyScale());
    c.isMask = true;
    c.maskLayer = m.maskLayer;
    masks.push_back(std::move(c));
  }

  void AddStamps(MaskStamps& m) {
    if (!m.sprite.IsSet() || m.Count() == 0) return;
    strokes.push_back(m.DrawEntry(cam));
  }

  void AddSprite(const SpriteRenderer& r, float alpha) {
    if (!r.sprite.IsSet()) return;
    GameObject* o = r.gameObject();
    const Vec3 scale = o->lossyScale();
    DrawCmd c;
    c.image = r.sprite.image;
    c.dst = WorldRect(cam, o->position(), r.sprite.WorldSize(), scale);
    c.color = r.color;
    c.color.a *= alpha;
    // Two mirrorings cancel out: flipX together with a negative x scale draws the picture
    // unflipped.
    c.flipX = r.flipX != (scale.x < 0);
    c.maskMode = r.maskInteraction;
    c.maskLayer = r.maskLayer;
    items.push_back({r.sortingOrder, items.size(), std::move(c)});
  }

  void AddParticles(const ParticleSystem& p) {
    for (auto& pt : p.Particles()) {
      DrawCmd c;
      c.image = p.sprite.image;
      c.kind = p.sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
      c.dst = WorldRect(cam, pt.pos, {pt.size, pt.size}, {1, 1, 1});
      c.color = p.color;
      // Fades linearly with age: 0.3 s into a life of 1.2 s leaves 75% of the colour's alpha. The
      // parents' fade is not applied to particles.
      c.color.a *= 1 - pt.age / pt.life;
      items.push_back({p.sortingOrder, items.size(), std::move(c)});
    }
  }
};

void AddWorld(World& world, DrawList& list) {
  Camera* cam = Camera::main();
  if (!cam) return;
  WorldWalk walk{*cam, {}, {}, {}};
  for (auto& root : world.Roots()) walk.Visit(root.get(), false, 1.f);
  std::stable_sort(walk.items.begin(), walk.items.end(), [](const Sorted& a, const Sorted& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  list.cmds.reserve(list.cmds.size() + walk.masks.size() + walk.items.size());
  for (auto& m : walk.masks) list.cmds.push_back(std::move(m));
  for (auto& s : walk.items) list.cmds.push_back(std::move(s.cmd));
  list.strokes = std::move(walk.strokes);
}

// Where a label sits in its rectangle: {across, down}, each 0 start, 1 middle, 2 end.
std::pair<int, int> Alignment(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft: return {0, 0};
    case TextAnchor::UpperCenter: return {1, 0};
    case TextAnchor::UpperRight: return {2, 0};
    case TextAnchor::MiddleLeft: return {0, 1};
    case TextAnchor::MiddleRight: return {2, 1};
    case TextAnchor::LowerCenter: return {1, 2};
    // An anchor without its own case is centred both ways.
    default: return {1, 1};
  }
}

void DrawUiImage(const Image& img, Rect r, DrawCmd& c) {
  c.kind = img.sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
  c.image = img.sprite.image;
  c.color = img.color;
  // Why the density: a picture made for a larger screen has more pixels in its corners than
  // the design pixels they take.
  const float density = img.sprite.PixelsPerDesignPixel();
  c.border = {img.sliceBorder * density, img.sliceBorder * density};
  c.borderScale = 1 / density;
  if (img.preserveAspect && img.sprite.pixelSize.x > 0 && img.sprite.pixelSize.y > 0) {
    float k = std::min(r.w / img.sprite.pixelSize.x, r.h / img.sprite.pixelSize.y);
    float w = img.sprite.pixelSize.x * k, h = img.sprite.pixelSize.y * k;
    c.dst = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
  }
  if (img.fillAmount < 1) c.dst.w *= std::max(0.f, img.fillAmount);
}

void DrawUiText(const Text& t, GameObject* o, DrawCmd& c) {
  c.kind = DrawCmd::Kind::Text;
  c.text = t.richText ? t.text : EscapeRichText(t.text);
  // The cast drops the fraction: size 25 at scale 0.5 gives 12.
  c.fontSize = static_cast<int>(t.fontSize * std::abs(o->lossyScale().y));
  c.bold = t.bold;
  c.color = t.color;
  std::tie(c.alignH, c.alignV) = Alignment(t.alignment);
  // Zero means no minimum was set. A minimum that was set stays at least 1, so a tiny scale cannot
  // turn it into "none": 10 at scale 0.05 truncates to 0 and becomes 1.
  c.minFontSize = t.minFontSize > 0 ? std::max(1, static_cast<int>(t.minFontSize * std::abs(o->lossyScale().y))) : 0;
  c.oneLine = t.overflow != TextOverflow::Wrap;
  c.showEnd = t.overflow == TextOverflow::OneLineShowEnd;
}

// One command per live particle, fading with its age; `base` carries the clip.
void AddUiParticles(const ParticleSystem& p, const DrawCmd& base, DrawList& list) {
  for (auto& pt : p.Particles()) {
    DrawCmd pc = base;
    pc.kind = p.sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
    pc.image = p.sprite.image;
    // The same 100 pixels per unit that ParticleSystem::Play applies to UI speeds: size 0.25 is 25
    // pixels. Positions are already screen pixels, so no camera is involved.
    float s = pt.size * 100;
    pc.dst = {pt.pos.x - s / 2, pt.pos.y - s / 2, s, s};
    pc.color = p.color;
    pc.color.a *= 1 - pt.age / pt.life;
    list.cmds.push_back(std::move(pc));
  }
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Grown(const Rect& r, float dx, float dy) { return {r.x - dx, r.y - dy, r.w + 2 * dx, r.h + 2 * dy}; }

// Why 2: a picture's edges are rounded to whole pixels when drawn; one this close to its scroll
// view's clip could still touch a pixel inside it (and item.near is off by a rounding error).
constexpr float kCullSlack = 2;

void AddUi(World& world, DrawList& list) {
  for (const UiDrawItem& item : EventSystem::UiOrder(world)) {
    GameObject* o = item.object;
    // Why: a long scroll list (a gallery of thousands) draws only what lies in its view; the
    // pictures within a view's height of it are listed ahead, to be decoded before they show.
    const bool hidden = item.clipped && !Overlap(Grown(item.near, kCullSlack, kCullSlack), item.clip);
    const Rect r = hidden ? item.near : o->ScreenRect();
    std::optional<Color> tint;  // found when something is drawn
    for (auto& comp : o->Components()) {
      if (!comp->enabled()) continue;
      const Role role = comp->Role();
      if (role != Role::Image && role != Role::Text && role != Role::Particles) continue;
      auto* graphic = role == Role::Particles ? nullptr : static_cast<Graphic*>(comp.get());
      if (hidden && role == Role::Image && graphic->maskable) {
        const Sprite& sprite = static_cast<Image*>(graphic)->sprite;
        if (sprite.IsSet() && Overlap(r, Grown(item.clip, item.clip.w, item.clip.h)))
          list.ahead.push_back(sprite.image);
        continue;
      }
      if (!tint) tint = InheritedTint(o);
      DrawCmd c;
      c.clipRect = item.clipped && (!graphic || graphic->maskable);
      c.clip = item.clip;
      c.dst = r;
      if (role == Role::Particles) {
        AddUiParticles(*static_cast<ParticleSystem*>(comp.get()), c, list);
        continue;
      }
      if (role == Role::Image) {
        DrawUiImage(*static_cast<Image*>(comp.get()), r, c);
      } else {
        auto* t = static_cast<Text*>(comp.get());
        if (t->text.empty()) continue;
        DrawUiText(*t, o, c);
      }
      c.color = c.color * *tint;
      list.cmds.push_back(std::move(c));
    }
  }
}

}  // namespace

std::vector<std::string> World::ScenePictures() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  auto add = [&](const Sprite& s) {
    if (s.IsSet() && seen.insert(s.image).second) names.push_back(s.image);
  };
  for (Component* comp : FindAll<Component>(true)) {
    switch (comp->Role()) {
      case Role::Sprite: add(static_cast<SpriteRenderer*>(comp)->sprite); break;
      case Role::Mask: add(static_cast<SpriteMask*>(comp)->sprite); break;
      case Role::Stamps: add(static_cast<MaskStamps*>(comp)->sprite); break;
      case Role::Image: add(static_cast<Image*>(comp)->sprite); break;
      case Role::Particles: add(static_cast<ParticleSystem*>(comp)->sprite); break;
      default: break;
    }
  }
  return names;
}

// Starts from an empty list at each call. Nothing sorts across the three stages, so the order of
// these calls is what puts UI after the world and the GUI pass last.
DrawList World::BuildDrawList(bool withGuiPass) {
  DrawList list;
  AddWorld(*this, list);
  AddUi(*this, list);
  if (withGuiPass) Gui::RunPass(*this, &list);
  return list;
}

}  // namespace engine
