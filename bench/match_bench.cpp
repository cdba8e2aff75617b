// Match scenes: building one from its scene file to its first frame (all items, item buttons
// and panels), and a whole headless match from set-up to the winner's effect, reported as
// game seconds per wall second.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/match/game_manager.h"
#include "game/scenes/scene_builders.h"

namespace {
using engine::Preferences;
using engine::World;

constexpr double kFrame = 1.0 / 60;

// Scene load to first frame: the build, Awake/OnEnable, Start (item lists and buttons) and the
// first update, plus the frame's draw list.
void BM_MatchSceneToFirstFrame(benchmark::State& state) {
  Preferences::Close();
  Preferences::SetInt("FirstTime", 1);
  World world;
  world.SetBuildList(game::BuildList());
  const char* themes[] = {"City", "Indian", "Beach", "Party", "Casual"};
  world.LoadScene("Menu");  // the persistent managers exist before any match scene
  world.Step(kFrame, {});
  int k = 0;
  size_t objects = 0;
  for (auto _ : state) {
    world.LoadScene(themes[k++ % 5]);
    world.Step(kFrame, {});  // builds the scene; its callbacks run
    world.Step(kFrame, {});  // Start: item lists and buttons, then the first update
    benchmark::DoNotOptimize(world.BuildDrawList());
    state.PauseTiming();
    objects = 0;
    for (auto& root : world.Roots()) {
      std::function<void(const engine::GameObject*)> count = [&](const engine::GameObject* o) {
        ++objects;
        for (auto& c : o->Children()) count(c.get());
      };
      count(root.get());
    }
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  Preferences::Close();
}
BENCHMARK(BM_MatchSceneToFirstFrame)->Unit(benchmark::kMillisecond);

// A whole match, headless: a look of a dress, hair, shoes and a lipstick, the finish, the
// countdown, the reveal, both counts, the result and the winner's effect two seconds later.
void BM_HeadlessMatch(benchmark::State& state) {
  double gameSeconds = 0;
  for (auto _ : state) {
    Preferences::Close();
    Preferences::SetInt("FirstTime", 1);
    engine::Random::Seed(7);
    World world;
    world.SetBuildList(game::BuildList());
    world.LoadScene("City");
    world.Step(kFrame, {});
    world.Step(kFrame, {});
    int frames = 2;
    game::GameManager* gm = game::GameManager::instance.Get();
    gm->PickDress(2);
    gm->PickHair(1);
    gm->PickShoes(3);
    gm->PickLipsticks(1);
    gm->CompleteGame();
    const engine::GameObject* effect = gm->winnerParticles->gameObject();
    while (!effect->activeSelf() && frames < 60 * 120) {
      world.Step(kFrame, {});
      ++frames;
    }
    gameSeconds += frames * kFrame;
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  Preferences::Close();
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
