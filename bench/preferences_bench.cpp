// Cost of a crash-safe preference save (write, fsync, rename) with a full store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"

namespace {

void BM_PreferencesSave1000Keys(benchmark::State& state) {
  char pattern[] = "/tmp/prefs_bench_XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  // Why: the whole-game benchmarks leave background writes on; each save must be timed whole
  // (write, flush, rename), not just handed to the writer thread.
  engine::Preferences::Close();
  engine::Preferences::SetBackgroundWrites(false);
  engine::Preferences::Open(dir);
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
  engine::Preferences::Close();
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PreferencesSave1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
