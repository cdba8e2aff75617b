// The whole game headless, from launch to the result of the second match: how many seconds
// of game time the headless build plays per second of wall time, inside this process and as
// a process of its own (start-up, the dynamic loader and exit included).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace {
namespace fs = std::filesystem;

// A themed match from its first frame to its result screen (the versus panel's interstitial
// closed first); `tip` when the match shows its tip panel.
std::string PlayMatch(const std::string& scene, bool tip) {
  std::string s = "wait-scene " + scene + " 30\nframes 5\nwait-ad 10\ntap-ad close\n";
  if (tip) s += "tap CloseTipPanel\n";
  s += R"(tap GotoContentdressesContent
tap dressesButtonsParent/ItemButton#1/applyButton
tap GotoCatogriesdressupCategories
tap GotoContentshoesContent
tap shoesButtonsParent/ItemButton/applyButton
tap GotoCatogriesdressupCategories
tap CompleteGame
wait-active completePanel/completeButtonsContainer/GotoMainMenu 60
)";
  return s;
}

// A fresh install: profile, the guided first match, then a themed match.
std::string WholeGame() {
  return R"(wait-scene TutorialMenu 10
frames 2
type playerName Mia
tap SelectAvatar3
tap SavePlayerInfo
tap HidePopup
tap PlayBtn
tap ModeisSelected3
wait-scene TutorialParty 30
frames 2
tap CloseTipPanel
tap GotoContentdressesContent
tap PickDress1
tap GotoContenthairContent
tap PickHair3
tap CompleteGame
wait-active Canvas/completePanel/resultBanner 60
wait-ad 10
tap-ad close
tap GotoMainMenu
wait-scene Menu 30
frames 2
wait-ad 10
tap-ad close
tap PlayBtn
tap ModeisSelected0
)" + PlayMatch("City", false) +
         "quit\n";
}

void BM_WholeGameHeadless(benchmark::State& state) {
  setenv("DRESSUP_LOG_QUIET", "1", 1);
  char pattern[] = "/tmp/game_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path root = pattern;
  { std::ofstream(root / "game.txt") << WholeGame(); }
  double gameSeconds = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::AppOptions options;
    options.headless = true;
    options.dataDir = (root / ("data" + std::to_string(run++))).string();
    options.seed = 42;
    options.script = (root / "game.txt").string();
    options.dumpOnExit = (root / "dump.json").string();
    state.ResumeTiming();
    int code = app::RunGame(options);
    state.PauseTiming();
    if (code != 0) {
      state.SkipWithError("the scripted game failed");
      break;
    }
    std::ifstream in(root / "dump.json");
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_discarded()) gameSeconds += dump.value("time", 0.0);
    std::error_code ec;
    fs::remove_all(options.dataDir, ec);
    state.ResumeTiming();
  }
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

extern "C" char** environ;

// The same game played by the built program, launched for each iteration.
void BM_WholeGameProcess(benchmark::State& state) {
  char pattern[] = "/tmp/game_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temp folder");
    return;
  }
  const fs::path root = pattern;
  const std::string script = (root / "game.txt").string(), dump = (root / "dump.json").string();
  std::ofstream(script) << WholeGame();
  setenv("DRESSUP_LOG_QUIET", "1", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  double gameSeconds = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = (root / ("data" + std::to_string(run++))).string();
    std::vector<std::string> args = {DRESSUP_BINARY, "--headless", "--data-dir",     data, "--seed", "42",
                                     "--script",     script,       "--dump-on-exit", dump};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    state.ResumeTiming();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, DRESSUP_BINARY, nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    state.PauseTiming();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the scripted game failed");
      break;
    }
    std::ifstream in(dump);
    nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    if (!d.is_discarded()) gameSeconds += d.value("time", 0.0);
    std::error_code ec;
    fs::remove_all(data, ec);
    state.ResumeTiming();
  }
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  std::error_code ec;
  fs::remove_all(root, ec);
}
BENCHMARK(BM_WholeGameProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
