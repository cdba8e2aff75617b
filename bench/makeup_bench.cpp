// A "City" match in makeup mode while a lipstick is dragged with 600 stamped mask pieces on
// the lips: the frame (input, updates, the painter, the tool's ray cast, the destroy flush)
// plus the frame's draw list, which carries every piece as a mask shape.
//   Arg 0: the tip rests beside the lips (nothing new is stamped).
//   Arg 1: the tip rubs the lips (one piece a frame; the oldest is erased so 600 stay).
//   Arg 2: the same tool held beside the lips before any piece is stamped (the baseline).
#include <benchmark/benchmark.h>

#include "engine/physics/collider2d.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"
#include "game/makeup/ui_element_dragger.h"
#include "game/match/game_manager.h"
#include "game/scenes/scene_builders.h"

namespace {
using engine::GameObject;
using engine::InputEvent;
using engine::Vec2;

constexpr double kFrame = 1.0 / 60;
constexpr int kPieces = 600;

struct DragRig {
  engine::World world;
  GameObject* pieces = nullptr;  // the painter's lipstick container
  Vec2 onLips, besideLips;       // pointer positions that put the tip there
  bool ok = false;

  explicit DragRig(int wanted) {
    engine::Preferences::Close();
    engine::Preferences::SetInt("FirstTime", 1);
    engine::Preferences::SetInt("TipPanel", 1);
    engine::Random::Seed(7);
    world.SetBuildList(game::BuildList());
    world.LoadScene("City");
    Frames(2);
    game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm) return;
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
    for (int i = 0; pieces->childCount() < wanted && i < 4 * wanted; ++i)
      world.Step(kFrame, {{InputEvent::Kind::PointerMove, Rub(i), {}}});
    ok = pieces->childCount() >= wanted;
  }
  Vec2 Rub(int frame) const { return {onLips.x + static_cast<float>((frame % 9) - 4) * 4, onLips.y}; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame, {});
  }
};

void BM_MakeupDragFrame(benchmark::State& state) {
  DragRig rig(state.range(0) == 2 ? 0 : kPieces);
  if (!rig.ok) {
    state.SkipWithError("could not set up the drag");
    return;
  }
  const bool rubbing = state.range(0) == 1;
  int frame = 0;
  for (auto _ : state) {
    if (rubbing && rig.pieces->childCount() > kPieces) {
      state.PauseTiming();
      GameObject::Destroy(rig.pieces->GetChild(0));  // flushed inside the next frame
      state.ResumeTiming();
    }
    const Vec2 p = rubbing ? rig.Rub(frame++) : rig.besideLips;
    rig.world.Step(kFrame, {{InputEvent::Kind::PointerMove, p, {}}});
    benchmark::DoNotOptimize(rig.world.BuildDrawList());
  }
  state.counters["pieces"] = rig.pieces->childCount();
  rig.world.Step(kFrame, {{InputEvent::Kind::PointerUp, rig.besideLips, {}}});
  engine::Preferences::Close();
}
BENCHMARK(BM_MakeupDragFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
