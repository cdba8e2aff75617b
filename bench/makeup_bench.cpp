// A "City" match in makeup mode while a lipstick is dragged with 600 stamped mask pieces on
// the lips: the frame (input, updates, the painter, the tool's ray cast, the destroy flush)
// plus the frame's draw list, which carries every piece as a mask shape.
//   Arg 0: the tip rests beside the lips (nothing new is stamped).
//   Arg 1: the tip rubs the lips (one piece a frame; the oldest is erased so 600 stay).
//   Arg 2: the same tool held beside the lips before any piece is stamped (the baseline).
#include <benchmark/benchmark.h>

#include "makeup_rig.h"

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
using makeupbench::DragRig;
using makeupbench::kFrame;
using makeupbench::kPieces;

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
