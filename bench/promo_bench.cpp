// Promotion feed and scene bundle costs: parsing a full feed, decoding a bundle.
#include <benchmark/benchmark.h>

#include <string>

#include "game/promo/feed_parser.h"
#include "game/promo/scene_bundle.h"
#include "game/promo/scene_bundle_writer.h"

namespace {
using namespace game::promo;

void BM_ParseFullFeed(benchmark::State& state) {
  std::string body;
  for (std::size_t i = 0; i < kMaxFeedGames; ++i)
    body += "com.studio.game" + std::to_string(i) + "_" + std::to_string(i % 9) + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseFeed(body, PackageKind::AndroidPackage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseFullFeed);

void BM_DecodeBundle(benchmark::State& state) {
  SceneBundleWriter w;
  w.AddFile("manifest.json", BundleManifestJson({"scenes/Room.json"}));
  w.AddFile("scenes/Room.json", std::string(64 * 1024, '{'));
  const auto files = static_cast<int>(state.range(0));
  std::string picture(256 * 1024, '\0');
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919) >> 3);
  for (int i = 0; i < files; ++i) w.AddFile("art/p" + std::to_string(i) + ".png", picture);
  const std::string bytes = *w.Finish();
  for (auto _ : state) benchmark::DoNotOptimize(SceneBundle::Decode(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * files * 256 * 1024);
}
BENCHMARK(BM_DecodeBundle)->Arg(1)->Arg(16);

}  // namespace
