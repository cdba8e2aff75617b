#pragma once
// A "City" match set up for makeup benchmarks: the camera settled on the face, the
// lipsticks list open and a lipstick held with `wanted` stroke pieces rubbed onto the lips.
#include "engine/physics/collider2d.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"
#include "game/makeup/ui_element_dragger.h"
#include "game/match/game_manager.h"
#include "game/scenes/scene_builders.h"

namespace makeupbench {
using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;

inline constexpr double kFrame = 1.0 / 60;
inline constexpr int kPieces = 600;

struct DragRig {
  engine::World world;
  GameObject* pieces = nullptr;  // the painter's lipstick container
  Vec2 onLips, besideLips;       // pointer positions that put the tip there
  bool ok = false;

  // `makeup` false stops after the scene's first frames (the dressing screen).
  explicit DragRig(int wanted, bool makeup = true) {
    engine::Preferences::Close();
    engine::Preferences::SetInt("FirstTime", 1);
    engine::Preferences::SetInt("TipPanel", 1);
    engine::Random::Seed(7);
    world.SetBuildList(game::BuildList());
    world.LoadScene("City");
    Frames(2);
    game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm) return;
    if (!makeup) {
      ok = true;
      return;
    }
    gm->GotoMakeup();
    Frames(400);  // the camera settles on the face
    gm->GotoContent(gm->lipsticksContent.Get());
    Frames(2);
    game::UIElementDragger* tool = nullptr;
    for (auto* d : world.FindAll<game::UIElementDragger>())
      if (d->selectToolType == game::Tooltype::Lipstick && d->toolIndex == 1) tool = d;
    engine::BoxCollider2D* lips = nullptr;
    for (auto* b : world.FindAll<engine::BoxCollider2D>())
      if (b->gameObject()->CompareTag("Lipstick")) lips = b;
    game::Scratch* painter = game::Scratch::instance.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!tool || !lips || !painter || !cam || tool->gameObject()->childCount() == 0) return;
    pieces = painter->lipstickParent.Get();
    const engine::Vec3 centre = tool->gameObject()->position();
    const engine::Vec3 tip = tool->gameObject()->GetChild(0)->position();
    const engine::Vec3 l = lips->gameObject()->position();
    const engine::Vec3 s = cam->WorldToScreenPoint({l.x + lips->offset.x, l.y + lips->offset.y, 0});
    onLips = {s.x - (tip.x - centre.x), s.y - (tip.y - centre.y)};
    besideLips = {onLips.x + 160, onLips.y};
    world.Step(kFrame, {{InputEvent::Kind::PointerDown, {centre.x, centre.y}, {}}});
    // Rub until the wanted number of pieces lie on the lips.
    for (int i = 0; Pieces() < wanted && i < 4 * wanted; ++i)
      world.Step(kFrame, {{InputEvent::Kind::PointerMove, Rub(i), {}}});
    ok = Pieces() >= wanted;
  }
  int Pieces() const { return game::Scratch::PieceCount(pieces); }
  Vec2 Rub(int frame) const { return {onLips.x + static_cast<float>((frame % 9) - 4) * 4, onLips.y}; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame, {});
  }
};

}  // namespace makeupbench
