// Texture memory of a match's pictures, by the renderer's own counter (every size of every
// picture it holds, 4 bytes a pixel): a "City" match whose pictures the versus panel asked for
// ahead, its dressing screen, every item of every category worn in turn, the makeup close-up,
// and the dressing screen twenty seconds later. Frames are drawn as the window draws them.
//   Arg 0: the frame's width: 540 (the design size) or 1080 (1080x1920).
// Counters, in MB, at four moments: loaded (the scene's first second), worn (every item worn in
// turn), closeUp (the camera settled on the face), back (twenty seconds after the close-up):
// figures* (the rig, the items and the opponents), stages* (with their close-ups) and all*
// (every picture, the screen art included); peak (all, over the run); stretched (the
// stretched copies the window keeps, at the end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "backend/sdl/offscreen_renderer.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/match/game_manager.h"
#include "game/match/match_scene_data.h"
#include "game/scenes/scene_builders.h"

namespace {

constexpr double kMB = 1e6;

void BM_MatchPictureMemory(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto renderer = backend::OffscreenRenderer::Create(backend::SdlRenderer::Output::Window, width,
                                                       width * engine::kScreenHeight / engine::kScreenWidth);
    if (!renderer) {
      state.SkipWithError("no off-screen renderer");
      return;
    }
    engine::Preferences::Close();
    engine::Preferences::SetInt("FirstTime", 1);
    engine::Preferences::SetInt("TipPanel", 1);
    engine::Random::Seed(7);
    engine::World world;
    world.SetBuildList(game::BuildList());
    world.SetRenderer(renderer.get());
    size_t peak = 0;
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        world.Step(1.0 / 60, {});
        peak = std::max(peak, renderer->PictureBytes());
      }
    };
    game::PrefetchMatchPictures(*renderer, "City");  // as the versus panel does
    world.LoadScene("City");
    frames(60);
    game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm || !gm->playerCharacter.Get()) {
      state.SkipWithError("no match");
      return;
    }
    auto note = [&](const std::string& moment) {
      const size_t figures = renderer->PictureBytes("art/rig/") + renderer->PictureBytes("art/items/") +
                             renderer->PictureBytes("art/opponents/");
      state.counters["figures" + moment] = static_cast<double>(figures) / kMB;
      state.counters["stages" + moment] = static_cast<double>(renderer->PictureBytes("art/stages/")) / kMB;
      state.counters["all" + moment] = static_cast<double>(renderer->PictureBytes()) / kMB;
    };
    note("Loaded");
    engine::GameObject* figure = gm->playerCharacter.Get();
    for (int c = 0; c < figure->childCount(); ++c) {
      engine::GameObject* category = figure->GetChild(c);
      for (int i = 0; i < category->childCount(); ++i) {
        for (int j = 0; j < category->childCount(); ++j) category->GetChild(j)->SetActive(i == j);
        frames(2);
      }
    }
    note("Worn");
    gm->GotoMakeup();
    frames(240);
    note("CloseUp");
    gm->GotoDressup();
    frames(20 * 60);
    note("Back");
    state.counters["peak"] = static_cast<double>(peak) / kMB;
    state.counters["stretched"] = static_cast<double>(renderer->StretchBytes()) / kMB;
    world.SetRenderer(nullptr);
    engine::Preferences::Close();
  }
}
BENCHMARK(BM_MatchPictureMemory)->ArgName("width")->Arg(540)->Arg(1080)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
