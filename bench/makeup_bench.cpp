// A "City" match in makeup mode while a lipstick is dragged over a stroke already painted.
// BM_MakeupDragFrame: 600 pieces on the lips; the frame (input, updates, the painter, the
// tool's ray cast, the destroy flush) plus the frame's draw list.
//   Arg 0: the tip rests beside the lips (nothing new is stamped).
//   Arg 1: the tip rubs the lips (one piece more a frame).
//   Arg 2: the same tool held beside the lips before any piece is stamped (the baseline).
// BM_StrokeFrame/N/drawn: a frame of rubbing on with N pieces painted (one more a frame, 600
// frames): drawn 0 the game's frame alone (as headless), 1 with its draw list drawn as a
// window draws it (software renderer, 540x960).
#include <benchmark/benchmark.h>

#include "backend/sdl/offscreen_renderer.h"
#include "makeup_rig.h"

namespace {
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
    const Vec2 p = rubbing ? rig.Rub(frame++) : rig.besideLips;
    rig.world.Step(kFrame, {{InputEvent::Kind::PointerMove, p, {}}});
    benchmark::DoNotOptimize(rig.world.BuildDrawList());
  }
  state.counters["pieces"] = rig.Pieces();
  rig.world.Step(kFrame, {{InputEvent::Kind::PointerUp, rig.besideLips, {}}});
  engine::Preferences::Close();
}
BENCHMARK(BM_MakeupDragFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_StrokeFrame(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  std::unique_ptr<backend::OffscreenRenderer> renderer;
  if (drawn) {
    renderer = backend::OffscreenRenderer::Create(backend::SdlRenderer::Output::Window);
    if (!renderer) {
      state.SkipWithError("no off-screen renderer");
      return;
    }
  }
  DragRig rig(pieces);
  if (!rig.ok) {
    state.SkipWithError("could not set up the drag");
    return;
  }
  rig.world.SetRenderer(renderer.get());
  for (int i = 0; i < 30; ++i) rig.world.Step(kFrame, {{InputEvent::Kind::PointerMove, rig.Rub(i), {}}});
  int frame = 0;
  for (auto _ : state) rig.world.Step(kFrame, {{InputEvent::Kind::PointerMove, rig.Rub(frame++), {}}});
  state.counters["pieces"] = rig.Pieces();
  rig.world.Step(kFrame, {{InputEvent::Kind::PointerUp, rig.besideLips, {}}});
  rig.world.SetRenderer(nullptr);
  engine::Preferences::Close();
}
BENCHMARK(BM_StrokeFrame)
    ->ArgNames({"pieces", "drawn"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
