// Cost of a crash-safe preference save (write, fsync, rename) with a full store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"

namespace {

// A store opened in a fresh temporary folder, writing before each save returns; closed and
// removed at the end. Empty path when no folder could be made.
std::filesystem::path OpenFreshStore(benchmark::State& state) {
  char pattern[] = "/tmp/prefs_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temp folder");
    return {};
  }
  engine::Preferences::Close();
  engine::Preferences::SetBackgroundWrites(false);
  engine::Preferences::Open(pattern);
  return pattern;
}

void CloseAndRemove(const std::filesystem::path& dir) {
  engine::Preferences::SetBackgroundWrites(false);
  engine::Preferences::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void BM_PreferencesSave1000Keys(benchmark::State& state) {
  // Why: the whole-game benchmarks leave background writes on; each save must be timed whole
  // (write, flush, rename), not just handed to the writer thread.
  const std::filesystem::path dir = OpenFreshStore(state);
  if (dir.empty()) return;
  for (int i = 0; i < 1000; ++i) {
    if (i % 4 == 0)
      engine::Preferences::SetString("PlayerName" + std::to_string(i), "Player number " + std::to_string(i));
    else engine::Preferences::SetInt("CityDress" + std::to_string(i) + "Locked", i);
  }
  int tick = 0;
  for (auto _ : state) {
    engine::Preferences::SetInt("TotalCash", ++tick);
    engine::Preferences::Save();
  }
  engine::Preferences::Flush();
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(dir / "prefs.json", ec);
  if (ec) state.SkipWithError("no preferences file was written");
  else state.counters["bytes"] = static_cast<double>(bytes);
  CloseAndRemove(dir);
}
BENCHMARK(BM_PreferencesSave1000Keys)->Unit(benchmark::kMicrosecond);

// What a frame that changed one value pays at its end (SaveIfChanged, background writes on as
// in the game) beside a large store: arg 0 = 200,000 keys, arg 1 = a 50 MB name. The writer
// turns the store into text and writes it on its own thread meanwhile.
void BM_FrameEndSaveBesideALargeStore(benchmark::State& state) {
  const std::filesystem::path dir = OpenFreshStore(state);
  if (dir.empty()) return;
  if (state.range(0) == 0) {
    for (int i = 0; i < 200000; ++i) engine::Preferences::SetInt("com.example.game" + std::to_string(i), i);
  } else {
    engine::Preferences::SetString("PlayerName", std::string(50u << 20, 'a'));
  }
  engine::Preferences::SetBackgroundWrites(true);  // the writer takes its copy here, at start-up
  int tick = 0;
  for (auto _ : state) {
    engine::Preferences::SetInt("TotalCash", ++tick);
    engine::Preferences::SaveIfChanged();
  }
  engine::Preferences::Flush();
  CloseAndRemove(dir);
}
BENCHMARK(BM_FrameEndSaveBesideALargeStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
