/*
 * Builds the "makeup" dump section from the live world: the painter with its placed pieces, the
 * draggable tools, the match's makeup items, the box colliders and the tutorial pointers. Section
 * gathers it all in one pass and changes nothing. The painter and items entries are present only
 * while their singletons exist, whereas tools, colliders and pointers are always lists, possibly
 * empty. Collider centres are given in world and screen units, so a script can find where to
 * press.
 */
#include "scenario/makeup_commands.h"

#include <nlohmann/json.hpp>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"
#include "game/makeup/tutorial_move_to_target.h"
#include "game/makeup/ui_element_dragger.h"
#include "game/match/game_manager.h"
#include "scenario/object_paths.h"
#include "scenario/state_dump.h"

namespace scenario {
using nlohmann::json;

namespace {
// Reads one boolean field of a component through its field listing.
class BoolReader : public engine::FieldVisitor {
 public:
  explicit BoolReader(const char* field) : wanted(field) {}
  bool value = false;
  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char* n, bool& v) override {
    // Compared as text, because comparing the two char pointers would test addresses. If the
    // component lists no field of this name, `value` stays false, which looks the same as a field
    // that is false.
    if (std::string(n) == wanted) value = v;
  }
  void String(const char*, std::string&) override {}
  void Handle(const char*, uint32_t&, uint32_t&) override {}

 private:
  std::string wanted;
};

// Drops z; callers choose whether the point is in world or screen units.
json Point(engine::Vec3 p) { return json::array({p.x, p.y}); }

// Null without a main camera, so the key stays in the entry with a null value.
json ScreenOf(engine::Vec3 world) {
  engine::Camera* cam = engine::Camera::main();
  return cam ? Point(cam->WorldToScreenPoint(world)) : json();
}

json Pieces(const engine::Ref<engine::GameObject>& container) {
  json list = json::array();
  for (const engine::Vec3& p : game::Scratch::PiecePositions(container.Get())) list.push_back(Point(p));
  return list;
}

const char* MaskName(engine::MaskMode m) {
  switch (m) {
    case engine::MaskMode::VisibleInside: return "VisibleInside";
    case engine::MaskMode::VisibleOutside: return "VisibleOutside";
    default: return "None";
  }
}

json Items(const game::GameManager::ItemList& list) {
  json out = json::array();
  for (const auto& ref : list) {
    engine::GameObject* o = ref.Get();
    // Empty references are skipped, so positions in the output can differ from those in the game's
    // list: with the second of three gone, the third is written at index 1.
    if (!o) continue;
    json item{{"path", PathOf(o)}, {"shown", o->activeInHierarchy()}};
    // Items without a sprite renderer have no "mask" or "alpha" key, so readers must not count on
    // them.
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
      item["mask"] = MaskName(r->maskInteraction);
      item["alpha"] = r->color.a;
    }
    out.push_back(item);
  }
  return out;
}

json Section() {
  json s;
  engine::World& world = engine::World::Get();
  if (game::Scratch* painter = game::Scratch::instance.Get()) {
    // The first flag set wins, in this order, should several be on; the empty string means none
    // is.
    const char* kind = painter->lipstick    ? "lipstick"
                       : painter->eyelashes ? "eyelashes"
                       : painter->eyebrows  ? "eyebrows"
                       : painter->blushes   ? "blushes"
                                            : "";
    s["painter"] = {{"canDraw", painter->canDraw},
                    {"kind", kind},
                    {"pieces",
                     {{"lipstick", Pieces(painter->lipstickParent)},
                      {"eyebrows", Pieces(painter->eyebrowsParent)},
                      {"eyelashes", Pieces(painter->eyelashesParent)},
                      {"blushes", Pieces(painter->blushesParent)}}}};
  }
  json tools = json::array();
  for (game::UIElementDragger* d : world.FindAll<game::UIElementDragger>()) {
    engine::GameObject* o = d->gameObject();
    // The flag is read through Reflect, which hands out references to the real fields, so the
    // visitor must only read: writing to `v` would change the running game. A fresh reader for
    // each tool keeps one tool's answer from carrying over to the next.
    BoolReader dragging("dragging");
    d->Reflect(dragging);
    json t{{"path", PathOf(o)},
           {"type", static_cast<int>(d->selectToolType)},
           {"index", d->toolIndex},
           {"dragging", dragging.value},
           {"screen", Point(o->position())}};
    // The tip is the tool's first child, so the order of children matters here; a tool without
    // children has no "tip" key.
    if (o->childCount() > 0) t["tip"] = Point(o->GetChild(0)->position());
    tools.push_back(t);
  }
  s["tools"] = tools;
  if (game::GameManager* gm = game::GameManager::instance.Get())
    s["items"] = {{"lipsticks", Items(gm->lipsticksArray)},
                  {"blushes", Items(gm->blushesArray)},
                  {"eyebrows", Items(gm->eyebrowsArray)},
                  {"eyelashes", Items(gm->eyelashesArray)}};
  json colliders = json::array();
  engine::Camera* cam = engine::Camera::main();
  // Without a camera this is 0, so "screenSize" becomes zeros while "screen" is null.
  const float ppu = cam ? cam->PixelsPerUnit() : 0;
  for (engine::BoxCollider2D* box : world.FindAll<engine::BoxCollider2D>()) {
    engine::GameObject* o = box->gameObject();
    const engine::Vec3 p = o->position(), sc = o->lossyScale();
    // The offset is in the object's own units and is scaled before it is added: position 1, offset
    // 0.5 and scale 2 give a centre at 2. The box's enabled state is not checked.
    const engine::Vec3 centre{p.x + box->offset.x * sc.x, p.y + box->offset.y * sc.y, 0};
    const engine::Vec2 size{box->size.x * sc.x, box->size.y * sc.y};
    colliders.push_back({{"tag", o->tag()},
                         {"path", PathOf(o)},
                         {"center", Point(centre)},
                         {"size", json::array({size.x, size.y})},
                         {"screen", ScreenOf(centre)},
                         {"screenSize", json::array({size.x * ppu, size.y * ppu})}});
  }
  s["colliders"] = colliders;
  json pointers = json::array();
  for (game::TutorialMoveToTarget* p : world.FindAll<game::TutorialMoveToTarget>())
    pointers.push_back({{"path", PathOf(p->gameObject())},
                        {"screen", Point(p->gameObject()->position())},
                        {"target", p->CurrentTarget()},
                        {"move", p->move}});
  s["pointers"] = pointers;
  return s;
}
}  // namespace

// Passes the function itself rather than a finished result, so the section can be built from the
// world as it stands when called.
void RegisterMakeupRunnerHooks() { AddDumpSection("makeup", Section); }

}  // namespace scenario
