// Engine costs: a frame of a scene with many objects, a scene load, the start-up path, and a
// frame of the first menu with its name field idle or focused (a focused field checks each
// frame that nothing covers it).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/component.h"
#include "engine/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "game/scenes/scene_builders.h"

using namespace engine;

namespace {
class Spinner : public Component {
  ENGINE_COMPONENT(Spinner)
 public:
  void Update() override { gameObject()->localPosition.x += Time::deltaTime; }
};

void BuildMany(int count) {
  GameObject* root = GameObject::Create("root");
  for (int i = 0; i < count; ++i) {
    GameObject* o = GameObject::Create("o", i % 10 == 0 ? root : root->GetChild(root->childCount() - 1));
    o->AddComponent<Spinner>();
    o->AddComponent<SpriteRenderer>();
  }
}

void BM_Frame(benchmark::State& state) {
  World world;
  int n = static_cast<int>(state.range(0));
  world.SetBuildList({{"S", [n] { BuildMany(n); }}});
  world.LoadScene(0);
  world.Step(1.0 / 60, {});
  for (auto _ : state) world.Step(1.0 / 60, {});
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SceneLoad(benchmark::State& state) {
  World world;
  world.SetBuildList({{"S", [] { BuildMany(1000); }}});
  for (auto _ : state) {
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMicrosecond);

// Plays a fresh install from its launch to the first-run menu at the fixed step.
void PlayToFirstMenu(World& world) {
  world.SetBuildList(game::BuildList());
  world.LoadScene(0);
  while (world.ActiveSceneName() != "TutorialMenu" || world.LoadPending()) world.Step(1.0 / 60, {});
}

// Launch to the menu, headless, reported as game seconds per wall second.
void BM_StartUpToMenu(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "dressup-bench-startup";
  double gameSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    Preferences::Open(dir);
    World world;
    PlayToFirstMenu(world);
    gameSeconds += Time::time;
    Preferences::Close();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuFrameWithTheNameField(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "dressup-bench-namefield";
  std::filesystem::remove_all(dir);
  Preferences::Open(dir);
  {
    World world;
    PlayToFirstMenu(world);
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60, {});
    for (InputField* f : world.FindAll<InputField>()) f->focused = state.range(0) == 1;
    for (auto _ : state) world.Step(1.0 / 60, {});
  }
  Preferences::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrameWithTheNameField)->ArgName("focused")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace
