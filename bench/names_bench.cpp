// Showing a stored name on a label: the cost follows what fits on the label, not the name's
// length (a name from a hand-edited or hostile save can be megabytes long).
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/player_name.h"

namespace {

void BM_ShownName(benchmark::State& state) {
  const std::string name(static_cast<size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(game::ShownName(name));
}
BENCHMARK(BM_ShownName)->Arg(12)->Arg(1 << 20)->Arg(50 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
