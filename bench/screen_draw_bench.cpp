// Drawing real screens of a "City" match, replayed from the game's own draw lists: the
// dressing screen with a list open, the makeup screen at rest (zoomed on the face) and a
// lipstick drag from 600 stroke pieces on (one new piece a frame, as the player rubs on).
//   Arg 0: which screen (0 dressing, 1 makeup at rest, 2 lipstick drag).
//   Arg 1: 0 draws every frame afresh (as a screenshot does), 1 as the window does (frames
//          that repeat the last are not drawn again, repeated layers are kept, only the parts
//          that changed are drawn and shown).
//   Arg 2: the frame's width in pixels: 540 (the design size) or 1080 (1080x1920).
// Only the drawing is timed; the game's frame that makes each list is not.
// BM_BuildDrawList times the making of the same screens' lists from the scene.
#include <benchmark/benchmark.h>

#include "backend/sdl/offscreen_renderer.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/match/game_manager.h"
#include "makeup_rig.h"

namespace {
using engine::InputEvent;

// The rig showing `screen` (see above); false (the benchmark skipped) when it cannot.
bool ShowScreen(benchmark::State& state, makeupbench::DragRig& rig, int screen) {
  if (!rig.ok) {
    state.SkipWithError("could not set up the screen");
    return false;
  }
  if (screen == 0) {
    game::GameManager* gm = game::GameManager::instance.Get();
    gm->GotoContent(gm->dressesContent.Get());
    rig.Frames(30);
  }
  return true;
}

void BM_DrawScreen(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  const auto output = state.range(1) == 1 ? backend::SdlRenderer::Output::Window
                                          : backend::SdlRenderer::Output::Offscreen;
  const int width = static_cast<int>(state.range(2));
  auto renderer = backend::OffscreenRenderer::Create(output, width,
                                                     width * engine::kScreenHeight / engine::kScreenWidth);
  if (!renderer) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  makeupbench::DragRig rig(screen == 2 ? makeupbench::kPieces : 0, screen != 0);
  if (!ShowScreen(state, rig, screen)) return;
  renderer->Render(rig.world.BuildDrawList());  // pictures and texts load once, as in a scene's first frame
  int frame = 0;
  double redrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (screen == 2) {
      rig.world.Step(makeupbench::kFrame, {{InputEvent::Kind::PointerMove, rig.Rub(frame++), {}}});
    } else {
      rig.Frames(1);
    }
    engine::DrawList list = rig.world.BuildDrawList();
    state.ResumeTiming();
    renderer->Render(list);
    redrawn += static_cast<double>(renderer->LastRedrawnPixels());
  }
  // Pixels drawn again a frame, on average, and as a share of the frame's.
  const double pixels = static_cast<double>(width) * (width * engine::kScreenHeight / engine::kScreenWidth);
  state.counters["redrawnPx"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
  state.counters["redrawnShare"] = benchmark::Counter(redrawn / pixels, benchmark::Counter::kAvgIterations);
  state.counters["cmds"] = static_cast<double>(rig.world.BuildDrawList().cmds.size());
  engine::Preferences::Close();
}
BENCHMARK(BM_DrawScreen)
    ->ArgNames({"screen", "window", "width"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {540, 1080}})
    ->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  makeupbench::DragRig rig(screen == 2 ? makeupbench::kPieces : 0, screen != 0);
  if (!ShowScreen(state, rig, screen)) return;
  size_t cmds = 0;
  for (auto _ : state) cmds = rig.world.BuildDrawList().cmds.size();
  state.counters["cmds"] = static_cast<double>(cmds);
  engine::Preferences::Close();
}
BENCHMARK(BM_BuildDrawList)->ArgName("screen")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
