// Turns the scene into this frame's DrawList: world masks, world sprites and particles by
// sorting order (tree order breaks ties), then each canvas in tree order, then the GUI pass.
#include <algorithm>
#include <unordered_set>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "engine/world.h"

namespace engine {
namespace {

float SubtreeAlpha(const GameObject* o) {
  float a = 1;
  for (; o; o = o->parent())
    if (auto* t = o->GetComponent<Tween>(); t && t->kind == Tween::Kind::Fade && t->enabled()) a *= t->Alpha();
  return a;
}

Rect WorldRect(const Camera& cam, Vec3 pos, Vec2 worldSize, Vec3 scale) {
  Vec3 s = cam.WorldToScreenPoint(pos);
  float ppu = cam.PixelsPerUnit();
  float w = worldSize.x * std::abs(scale.x) * ppu, h = worldSize.y * std::abs(scale.y) * ppu;
  return {s.x - w / 2, s.y - h / 2, w, h};
}

struct Sorted {
  int order;
  size_t seq;
  DrawCmd cmd;
};

void AddWorld(World& world, DrawList& list) {
  Camera* cam = Camera::main();
  if (!cam) return;
  for (SpriteMask* m : world.FindAll<SpriteMask>()) {
    if (!m->enabled() || !m->sprite.IsSet()) continue;
    GameObject* o = m->gameObject();
    DrawCmd c;
    c.image = m->sprite.image;
    c.dst = WorldRect(*cam, o->position(), m->sprite.WorldSize(), o->lossyScale());
    c.isMask = true;
    c.maskLayer = m->maskLayer;
    list.cmds.push_back(std::move(c));
  }
  std::vector<Sorted> items;
  for (Component* comp : world.FindAll<Component>()) {
    if (!comp->enabled() || comp->gameObject()->IsUi()) continue;
    GameObject* o = comp->gameObject();
    if (auto* r = dynamic_cast<SpriteRenderer*>(comp)) {
      if (!r->sprite.IsSet()) continue;
      DrawCmd c;
      c.image = r->sprite.image;
      c.dst = WorldRect(*cam, o->position(), r->sprite.WorldSize(), o->lossyScale());
      c.color = r->color;
      c.color.a *= SubtreeAlpha(o);
      c.flipX = r->flipX != (o->lossyScale().x < 0);
      c.maskMode = r->maskInteraction;
      c.maskLayer = r->maskLayer;
      items.push_back({r->sortingOrder, items.size(), std::move(c)});
    } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
      for (auto& pt : p->Particles()) {
        DrawCmd c;
        c.image = p->sprite.image;
        c.kind = p->sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
        c.dst = WorldRect(*cam, pt.pos, {pt.size, pt.size}, {1, 1, 1});
        c.color = p->color;
        c.color.a *= 1 - pt.age / pt.life;
        items.push_back({p->sortingOrder, items.size(), std::move(c)});
      }
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Sorted& a, const Sorted& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  for (auto& s : items) list.cmds.push_back(std::move(s.cmd));
}

void AddUi(World& world, DrawList& list) {
  for (const UiDrawItem& item : EventSystem::UiOrder(world)) {
    GameObject* o = item.object;
    float alpha = SubtreeAlpha(o);
    Rect r = o->ScreenRect();
    for (auto& comp : o->Components()) {
      if (!comp->enabled()) continue;
      DrawCmd c;
      auto* graphic = dynamic_cast<Graphic*>(comp.get());
      c.clipRect = item.clipped && (!graphic || graphic->maskable);
      c.clip = item.clip;
      c.dst = r;
      if (auto* img = dynamic_cast<Image*>(comp.get())) {
        c.kind = img->sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
        c.image = img->sprite.image;
        c.color = img->color;
        c.border = {img->sliceBorder, img->sliceBorder};
        if (auto* b = o->GetComponent<Button>()) {
          if (!b->interactable) c.color.a *= 0.5f;
          else if (b->pressed) c.color = {c.color.r * 0.82f, c.color.g * 0.82f, c.color.b * 0.82f, c.color.a};
        }
        if (img->preserveAspect && img->sprite.pixelSize.x > 0 && img->sprite.pixelSize.y > 0) {
          float k = std::min(r.w / img->sprite.pixelSize.x, r.h / img->sprite.pixelSize.y);
          float w = img->sprite.pixelSize.x * k, h = img->sprite.pixelSize.y * k;
          c.dst = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        }
        if (img->fillAmount < 1) c.dst.w *= std::max(0.f, img->fillAmount);
      } else if (auto* t = dynamic_cast<Text*>(comp.get())) {
        if (t->text.empty()) continue;
        c.kind = DrawCmd::Kind::Text;
        c.text = t->richText ? t->text : EscapeRichText(t->text);
        c.fontSize = static_cast<int>(t->fontSize * std::abs(o->lossyScale().y));
        c.bold = t->bold;
        c.color = t->color;
        switch (t->alignment) {
          case TextAnchor::UpperLeft: c.alignH = 0; c.alignV = 0; break;
          case TextAnchor::UpperCenter: c.alignH = 1; c.alignV = 0; break;
          case TextAnchor::UpperRight: c.alignH = 2; c.alignV = 0; break;
          case TextAnchor::MiddleLeft: c.alignH = 0; c.alignV = 1; break;
          case TextAnchor::MiddleRight: c.alignH = 2; c.alignV = 1; break;
          case TextAnchor::LowerCenter: c.alignH = 1; c.alignV = 2; break;
          default: c.alignH = 1; c.alignV = 1;
        }
      } else if (auto* p = dynamic_cast<ParticleSystem*>(comp.get())) {
        for (auto& pt : p->Particles()) {
          DrawCmd pc = c;
          pc.kind = p->sprite.IsSet() ? DrawCmd::Kind::Image : DrawCmd::Kind::Fill;
          pc.image = p->sprite.image;
          float s = pt.size * 100;
          pc.dst = {pt.pos.x - s / 2, pt.pos.y - s / 2, s, s};
          pc.color = p->color;
          pc.color.a *= 1 - pt.age / pt.life;
          list.cmds.push_back(std::move(pc));
        }
        continue;
      } else {
        continue;
      }
      c.color.a *= alpha;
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
    if (auto* r = dynamic_cast<SpriteRenderer*>(comp)) add(r->sprite);
    else if (auto* m = dynamic_cast<SpriteMask*>(comp)) add(m->sprite);
    else if (auto* img = dynamic_cast<Image*>(comp)) add(img->sprite);
    else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) add(p->sprite);
  }
  return names;
}

DrawList World::BuildDrawList(bool withGuiPass) {
  DrawList list;
  AddWorld(*this, list);
  AddUi(*this, list);
  if (withGuiPass) Gui::RunPass(*this, &list);
  return list;
}

}  // namespace engine
